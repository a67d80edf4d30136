# shellcheck shell=bash
# Shared by the tool tests: judges one run of a tool. Sourced; counts into $failures.

# outcome NAME EXPECTED-MESSAGE STATUS OUTPUT: an empty EXPECTED-MESSAGE means the tool must have
# succeeded; otherwise it must have failed with EXPECTED-MESSAGE in its output.
outcome() {
  local name=$1 expected=$2 status=$3 output=$4
  if [ -z "$expected" ]; then
    if [ "$status" -ne 0 ]; then
      echo "FAIL $name: the tool failed: $output"; failures=$((failures + 1))
    fi
  elif [ "$status" -eq 0 ]; then
    echo "FAIL $name: the tool accepted it"; failures=$((failures + 1))
  elif [[ "$output" != *"$expected"* ]]; then
    echo "FAIL $name: expected \"$expected\", got: $output"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
