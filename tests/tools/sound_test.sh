#!/usr/bin/env bash
# The sound tool refuses effect tables and scores it would misread: each case edits one line of a
# copy of content/ and expects the tool's check to fail with the reason. The unedited copy passes.
# Usage: sound_test.sh TOOL CONTENT-FOLDER
set -uo pipefail
tool=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
source "$(dirname "$0")/outcome.sh"

# run NAME EXPECTED-MESSAGE FILE SED-SCRIPT: as in masterdata_test.sh, with the tool's --check.
run() {
  local name=$1 expected=$2 file=$3 script=$4
  rm -rf "$work/content"
  cp -r "$content" "$work/content"
  if [ -n "$file" ]; then
    sed -i -e "$script" "$work/content/$file"
  fi
  local output status
  output=$("$tool" "$work/content" --check 2>&1)
  status=$?
  outcome "$name" "$expected" "$status" "$output"
}

run "the content as it is" "" "" ""
run "a bar a quarter short" "holds 3.000000 quarter notes, not 4" music/victory.txt 's/| C5h G4h |/| C5h G4q |/'
run "a part with a bar too few" "has 7 bars in section A, not 8" music/defeat.txt 's/| A4w |$//'
run "an unknown chord" "unknown chord: Cmaj9" music/victory.txt 's/chords | C | F |/chords | Cmaj9 | F |/'
run "an unknown instrument" "unknown instrument: kazoo" music/defeat.txt 's/part lead    oboe/part lead    kazoo/'
run "an unknown pattern" "unknown pattern: boogie" music/victory.txt 's/horns = offbeat 55/horns = boogie 55/'
run "a note for no part" "no such part: sax" music/victory.txt 's/^  lead  | !f C5q/  sax | !f C5q/'
run "a section the form does not know" "no such section: Z" music/defeat.txt 's/^form A$/form A Z/'
run "a note without its octave" "an octave 0-8 expected" music/defeat.txt 's/| A4w |/| Aw |/'
run "an unknown layer parameter" "unknown parameter: pitch" sounds/effect_layers.csv '2s/bp=900/pitch=900/'
run "a layer beyond its file" "must lie inside its file's length" sounds/effect_layers.csv '2s/,0.05,0.16,/,1.85,0.16,/'
run "a layer of no file" "no such file in effects.csv" sounds/effect_layers.csv '2s/^qvwave\/dsse00,/qvwave\/dsse99,/'
run "a file listed twice" "file listed twice" sounds/effects.csv '3s/^qvwave\/dsse01,/qvwave\/dsse00,/'

if [ $failures -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
