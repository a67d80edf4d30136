#!/usr/bin/env bash
# Builds and starts wargame.exe under Wine on the user's display (DISPLAY must be set);
# "scripts/run.sh --viewer" starts the weapon book viewer arsenal.exe instead.
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$root/scripts/setup.sh"
configure_and_build
prepare_wine
cd "$build/bin"
if [ "${1:-}" = "--viewer" ]; then
  shift
  exec "${wine_locale[@]}" wine ./arsenal.exe "$@"
fi
exec "${wine_locale[@]}" wine ./wargame.exe "$@"
