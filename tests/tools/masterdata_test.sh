#!/usr/bin/env bash
# The master data tool refuses tables that the game would misread: each case edits one line of a
# copy of content/ and expects the tool to fail with the reason. The unedited copy must pass.
# Usage: masterdata_test.sh TOOL CONTENT-FOLDER
set -uo pipefail
tool=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
source "$(dirname "$0")/outcome.sh"

# run NAME EXPECTED-MESSAGE FILE SED-SCRIPT: edits FILE of a fresh copy with SED-SCRIPT and runs
# the tool; an empty EXPECTED-MESSAGE means the tool must succeed.
run() {
  local name=$1 expected=$2 file=$3 script=$4
  rm -rf "$work/content" "$work/out"
  cp -r "$content" "$work/content"
  mkdir "$work/out"
  if [ -n "$file" ]; then
    sed -i -e "$script" "$work/content/$file"
  fi
  local output status
  output=$("$tool" "$work/content" "$work/out" 2>&1)
  status=$?
  outcome "$name" "$expected" "$status" "$output"
}

run "the content as it is" "" "" ""
for file in land.dat warm.dat weapon.dat sweapon.dat producttype.dat sproducttype.dat anthem.lst \
            cstmcl.dat qvunit/0301.txt qvrule/class0.rul qvrule/simple.rul qvproduct/prodef00.dat; do
  [ -s "$work/out/$file" ] || { echo "FAIL $file was not written"; failures=$((failures + 1)); }
done
[ "$(stat -c %s "$work/out/cstmcl.dat")" = 120 ] || { echo "FAIL cstmcl.dat size"; failures=$((failures + 1)); }

run "a terrain index out of order" "the record index must be 1" terrain.csv '3s/^1,/7,/'
run "an unknown terrain kind" "unknown terrain kind" terrain.csv '33s/,31,首都,/,31,首府,/'
run "a wrong picture index" "the picture index must be 18" terrain.csv '51s/,49,18,/,49,19,/'
run "a second record of the capital kind" "belongs to record 31 alone" terrain.csv '34s/,32,大都市,/,32,首都,/'
run "a field too many" "fields, the table has" terrain.csv '5s/$/,/'
run "a flag that is not ○" "must be empty or ○" terrain.csv '3s/,○,/,◯,/'
run "an armament id out of order" "the id must be 2" armaments.csv '3s/^2,/3,/'
run "an unknown armament kind" "unknown armament kind" armaments.csv '2s/,通常,/,普通,/'
run "an unknown slot armament" "no armament is named" weapons.csv 's/,120mm滑腔砲,徹甲弾,/,120mm砲,徹甲弾,/'
run "an unknown weapon kind" "unknown weapon kind" weapons.csv 's/,主力戦車 剛,○,地上,キャタピラA,主力戦車,/,主力戦車 剛,○,地上,キャタピラA,重戦車,/'
run "a duplicate weapon id" "ids are unique" weapons.csv 's/^,102,/,101,/'
run "a missile without its weapon" "no warhead in weapon.dat" weapons.csv '/,601,巡航ミサイル,/d'
run "a name longer than its field" "the name is longer than 33 bytes" weapons.csv 's/,制空戦闘機 隼,/,制空戦闘機隼制空戦闘機隼制空戦闘機隼,/'
run "a text for no weapon" "one text for each weapon" weapon_texts.csv '2s/^101,/999,/'
run "a production type with an unknown weapon" "is not in its file" product_types.csv '2s/,101-114 /,101-114 999 /'
run "a misspelt rule key" "must be the key" rule_presets.csv '1s/,ZOC,/,ZOD,/'
run "ratio shares beyond 100" "the shares add up to 100" ratio_presets.csv '2s/,30,50,20$/,30,50,30/'
run "a hue beyond 360" "a hue is 0-360" custom_colours.csv '2s/,335,/,400,/'

if [ $failures -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
