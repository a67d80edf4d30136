# Shared by the build, run and test scripts: where things live and how Wine is started.
# shellcheck shell=bash
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${WARGAME_BUILD_DIR:-$root/build}

export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all
# Without these overrides a first start can wait minutes on the Mono and Gecko installers.
# A caller's own overrides (a test that leaves out a library) come after these.
export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
# Wine takes its ANSI code page from the locale; ja_JP.UTF-8 gives code page 932. Only Wine's own
# processes get it, so the scripts' messages stay in the user's language.
wine_locale=(env LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)

configure_and_build() {
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" \
      -DCMAKE_BUILD_TYPE="${WARGAME_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
  fi
  cmake --build "$build" -- -j"$(nproc)"
}

# The build's own Wine prefix, with code page 932 fonts mapped, and a persistent wineserver whose
# standard streams are not the caller's (otherwise a CTest or CI run never ends).
prepare_wine() {
  "$root/scripts/wine-prefix.sh"
}
