#!/usr/bin/env bash
# Runs a command N times in a row while every core is kept busy, to shake out timing faults (a stop
# that races a thread's start, a wait that only holds on an idle machine). Each run has a time limit;
# a run past it counts as a hang.
#   tools/repeat_under_load.sh 50 build/test/services_tests --gtest_brief=1
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: $0 COUNT COMMAND [ARGS...]" >&2; exit 2; }
count=$1; shift
limit=${REPEAT_TIME_LIMIT:-240}  # seconds per run

spinners=()
for _ in $(seq "$(nproc)"); do (while :; do :; done) & spinners+=($!); done
trap 'kill "${spinners[@]}" 2>/dev/null' EXIT

passed=0 failed=0 hung=0
for i in $(seq "$count"); do
  start=$SECONDS
  timeout "$limit" "$@" >/dev/null 2>&1
  rc=$?
  case $rc in
    0) passed=$((passed + 1)) ;;
    124) hung=$((hung + 1)) ;;
    *) failed=$((failed + 1)) ;;
  esac
  echo "run $i: exit $rc after $((SECONDS - start)) s"
done
echo "$count runs with $(nproc) busy cores: $passed passed, $failed failed, $hung hung (limit ${limit} s)"
[ $((failed + hung)) -eq 0 ]
