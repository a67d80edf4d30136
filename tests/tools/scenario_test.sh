#!/usr/bin/env bash
# The map tool refuses map sources that the game could not set up as written: each case edits
# one line of a copy of content/maps/training.map and expects the tool to fail with the reason.
# The unedited copy must pass, and the sample sources too.
# Usage: scenario_test.sh TOOL PROGRAM-FOLDER MAPS-FOLDER
set -uo pipefail
tool=$1
program=$2
maps=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
source "$(dirname "$0")/outcome.sh"

# run NAME EXPECTED-MESSAGE SED-SCRIPT: edits a fresh copy of training.map with SED-SCRIPT and
# runs the tool; an empty EXPECTED-MESSAGE means the tool must succeed.
run() {
  local name=$1 expected=$2 script=$3
  cp "$maps/training.map" "$work/map.map"
  [ -n "$script" ] && sed -i -e "$script" "$work/map.map"
  local output status
  output=$("$tool" "$program" "$work/map.map" "$work/map.n7m" 2>&1)
  status=$?
  outcome "$name" "$expected" "$status" "$output"
}

run "the training map as it is" "" ""
head -c 16 "$work/map.n7m" | grep -q QZ2006SCENARI001 || { echo "FAIL no container magic"; failures=$((failures + 1)); }
for source in "$maps"/*.map "$maps"/*.scn; do
  "$tool" "$program" "$source" "$work/sample" >/dev/null 2>&1 || { echo "FAIL $source"; failures=$((failures + 1)); }
done

run "an unknown terrain" "unknown terrain: 草地" 's/^g,草原$/g,草地/'
run "a symbol without terrain" "symbol not in [地形記号]" '/^\[地形\]$/,/^$/ s/^h h f/h h X/'
run "a row too short" "not as long as the map is wide" '/^\[地形\]$/,/^$/ s/^h h f \. /h h f /'
run "a row too many" "as many rows as the map is high" '/^\[地形\]$/a . . . . . . . . . . . .'
run "a tank on the sea" "cannot stand on this hex" 's/^0,2,4,主力戦車 剛,/0,4,9,主力戦車 剛,/'
run "two tanks on one hex" "holds this height layer" 's/^0,3,3,歩兵部隊,/0,2,4,歩兵部隊,/'
run "an unknown weapon" "no weapon of this edition" 's/^1,9,5,自走対空砲 旋風,/1,9,5,自走対空砲,/'
run "a carrier without a bay for its cargo" "no bay left" 's/^0,,,歩兵部隊,8,,6,/0,,,主力戦車 剛,,,6,/'
run "cargo of no troop" "names no other troop" 's/^0,,,歩兵部隊,8,,6,/0,,,歩兵部隊,8,,9,/'
run "a camp without capital" "has no capital" 's/^10,4,首都,1,,$/10,4,大都市,1,,/'
run "a building of a camp not taking part" "does not take part" 's/^9,6,ヘリポート,1,,$/9,6,ヘリポート,5,,/'
run "a bridge without sides" "names its two sides" 's/^6,4,橋,,,0-3$/6,4,橋,,,/'
run "a river with nowhere to go" "joins no river, bridge or water" '/^\[川\]$/,/^$/ s/^\. \. \. \. \. \. r \. \. \. \. \.$/r . . . . . r . . . . ./'
run "a name longer than its field" "longer than its field" 's/^名前=演習場$/名前=演習場演習場演習場演習場演習場演習場演習場演習場演習場演習場演習場演習場/'
run "an unknown key" "unknown key: 広さ" 's/^幅=12$/広さ=12/'
run "a map too wide" "out of range" 's/^幅=12$/幅=257/'
run "an unknown rule key" "unknown key" 's/^スタック=1$/スタッフ=1/'

[ $failures -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
