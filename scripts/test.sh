#!/usr/bin/env bash
# The whole test suite, headless: installs what is missing, builds, and runs every test under Wine
# on a private Xvfb display. Extra arguments go to ctest (for example -R Ini).
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$root/scripts/setup.sh"
configure_and_build

# A display of our own, stopped again however the run ends. Wine's desktop process binds to the
# display it first sees, so the display comes before Wine starts.
display=:$(( 90 + RANDOM % 800 ))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; wineserver -k 2>/dev/null || true; }
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
wineserver -k 2>/dev/null || true
# Wine runs the tests with a home of the build's own, never the user's: its ALSA configuration is
# the null device, so that the sound players have a device that works and stays silent.
export HOME=$build/test-home
mkdir -p "$HOME"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
prepare_wine

cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 120 "$@"
