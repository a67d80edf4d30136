#!/usr/bin/env bash
# Creates the build's Wine prefix once and keeps a persistent wineserver running for it.
set -euo pipefail
source "$(dirname "$0")/common.sh"

mkdir -p "$build"
if [ ! -f "$WINEPREFIX/.wargame-ready" ]; then
  echo "wine: creating the prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  "${wine_locale[@]}" wineboot -i </dev/null >/dev/null 2>&1
  # The faces the programs ask for, mapped to the IPA fonts Debian ships.
  while IFS='|' read -r face font; do
    "${wine_locale[@]}" wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d "$font" /f \
      </dev/null >/dev/null 2>&1
  done <<'FACES'
ＭＳ ゴシック|IPAGothic
ＭＳ Ｐゴシック|IPAPGothic
ＭＳ 明朝|IPAMincho
ＭＳ Ｐ明朝|IPAPMincho
MS Gothic|IPAGothic
MS PGothic|IPAPGothic
MS Mincho|IPAMincho
MS PMincho|IPAPMincho
MS UI Gothic|IPAPGothic
FACES
  wineserver -w
  touch "$WINEPREFIX/.wargame-ready"
fi
# DirectDraw's primary surface stays black on Xvfb when Wine draws it through OpenGL; the programs
# that draw with DirectDraw 7 get Wine's GDI renderer (the viewer's Direct3D 8 keeps OpenGL).
if [ ! -f "$WINEPREFIX/.wargame-ddraw-map" ]; then
  for exe in wargame.exe framework_tests.exe gallery.exe ui_map_tests.exe map_shots.exe \
             map_bench.exe; do
    "${wine_locale[@]}" wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$exe\\Direct3D" /v renderer \
      /t REG_SZ /d gdi /f </dev/null >/dev/null 2>&1
  done
  touch "$WINEPREFIX/.wargame-ddraw-map"
fi
# Without a window manager Wine waits two seconds for every hidden managed window to be
# withdrawn; the map view's window tests open and hide many top-level windows, unmanaged.
if [ ! -f "$WINEPREFIX/.wargame-unmanaged-tests" ]; then
  "${wine_locale[@]}" wine reg add 'HKCU\Software\Wine\AppDefaults\ui_map_tests.exe\X11 Driver' \
    /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
  touch "$WINEPREFIX/.wargame-unmanaged-tests"
fi
# The viewer finds its data root through the registry: in this prefix, the build's program folder
# (never a value of the user's own prefix). Written for 32-bit programs, whatever the prefix.
dstpath=$("${wine_locale[@]}" winepath -w "$build/bin" 2>/dev/null)
if [ ! -f "$WINEPREFIX/.wargame-dstpath" ] || [ "$(cat "$WINEPREFIX/.wargame-dstpath")" != "$dstpath" ]; then
  "${wine_locale[@]}" wine reg add 'HKLM\Software\Company\Application\1.00.000' /v dstpath /t REG_SZ \
    /d "$dstpath" /f /reg:32 </dev/null >/dev/null 2>&1
  printf '%s' "$dstpath" >"$WINEPREFIX/.wargame-dstpath"
fi
"${wine_locale[@]}" wineserver -p </dev/null >/dev/null 2>&1 || true
# Bring Wine's own services up now, with our streams on /dev/null, so that no test process
# becomes their parent and hands them its pipes.
"${wine_locale[@]}" wine cmd /c exit </dev/null >/dev/null 2>&1 || true
