#!/usr/bin/env bash
# The whole test suite, headless: installs what is missing, builds, and runs every test under Wine
# on a private Xvfb display. Extra arguments go to ctest (for example -R Ini).
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$root/scripts/setup.sh"
configure_and_build

# What the run starts is ended however it ends: success, failure, Ctrl-C or a signal.
scratch=$(mktemp -d)
xvfb='' ctest_pid=''
cleanup() {
  if [ -n "$ctest_pid" ]; then kill "$ctest_pid" 2>/dev/null || true; fi
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT

# A display of our own: Xvfb takes a free number itself and writes it once it accepts clients.
# Wine's desktop process binds to the display it first sees, so the display comes before Wine.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" </dev/null >/dev/null 2>&1 &
xvfb=$!
until [ -s "$scratch/display" ]; do
  kill -0 "$xvfb" 2>/dev/null || { echo "test: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
export DISPLAY=:$(cat "$scratch/display")
wineserver -k 2>/dev/null || true
# Wine runs the tests with a home of the build's own, never the user's: its ALSA configuration is
# the null device, so that the sound players have a device that works and stays silent.
export HOME=$build/test-home
mkdir -p "$HOME"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
prepare_wine

# Wine starts its desktop process with the first program that needs it, which hands it its
# stderr, and ends it a second after the prefix's last program has gone. Started by a test, it
# would keep that test's output pipe open, and CTest would wait for it (up to the time limit).
# One program kept up for the whole run starts it now, with no pipe of ours: a cmd that reads
# commands from this script, so that it ends with the script.
exec {keeper}> >(exec "${wine_locale[@]}" wine cmd >"$scratch/keeper" 2>/dev/null)
keeper_pid=$!
echo '@echo keeper-ready' >&"$keeper"
until grep -q keeper-ready "$scratch/keeper"; do
  kill -0 "$keeper_pid" 2>/dev/null || { echo "test: Wine's cmd did not start" >&2; exit 1; }
  sleep 0.1
done

cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 120 "$@" {keeper}>&- &
ctest_pid=$!
status=0
wait "$ctest_pid" || status=$?
ctest_pid=''
exit "$status"
