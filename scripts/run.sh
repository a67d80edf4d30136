#!/usr/bin/env bash
# Builds and starts wargame.exe under Wine on the user's display (DISPLAY must be set).
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$root/scripts/setup.sh"
configure_and_build
prepare_wine
cd "$build/bin"
exec "${wine_locale[@]}" wine ./wargame.exe "$@"
