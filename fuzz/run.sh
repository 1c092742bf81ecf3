#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (./dev fuzz builds it) over its corpus, then on fresh inputs
# until a bound:
#   fuzz/run.sh BUILD RUNS SECONDS [PARALLEL [TARGET...]]
#     RUNS      most executions per target, the corpus included (0: no bound)
#     SECONDS   most seconds per target (0: no bound)
#     PARALLEL  targets run at once (default 1)
#     TARGET    the targets to run, in this order (default: every target of the build)
# A target's corpus is its seeds in fuzz/corpus/<Target>, the game's own files named below, and what
# earlier runs kept in BUILD/corpus/<Target>. A crash, a leak, a hang (10 s) or a broken promise stops
# the target with its input saved as BUILD/findings/<Target>-...; the script then fails. Fix the fault
# and copy the input into fuzz/corpus/<Target> so that every later run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: fuzz/run.sh BUILD RUNS SECONDS [PARALLEL]}
runs=${2:?usage: fuzz/run.sh BUILD RUNS SECONDS [PARALLEL]}
seconds=${3:?usage: fuzz/run.sh BUILD RUNS SECONDS [PARALLEL]}
parallel=${4:-1}
shift $(( $# < 4 ? $# : 4 ))

# The game's own files each target starts from, beside its seeds.
data_seeds() {
  case "$1" in
    ConfigDocument) ls data/Config/default-config.json data/Config/data.bin ;;
    CrossPromoReply) ls data/cp_def.bin ;;
    ImageDecoder) ls data/cp_def_img.bin tests/data/render/*.png tests/data/render/Textures/*.png ;;
    LocalizationText) ls data/Localizations/*.txt ;;
    SceneFile) find data/Scenes data/Templates data/UI data/Sounds data/Anim tests/data/scenes -name '*.json' ;;
  esac
}

# File-reading targets write their scratch files in memory when they can.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

run_target() {
  local name=$1 binary=$build/fuzz/${1}Fuzz
  local seeds=$build/seeds/$name corpus=$build/corpus/$name log=$build/logs/$name.log
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$build/findings" "$build/logs"
  [ -d "fuzz/corpus/$name" ] && cp fuzz/corpus/"$name"/* "$seeds"/
  while read -r file; do
    [ -n "$file" ] && cp "$file" "$seeds/$(echo "$file" | tr / _)"
  done < <(data_seeds "$name")
  local options=(-seed=1 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$build/findings/$name-" -runs="$runs" -max_total_time="$seconds")
  [ "$runs" = 0 ] && options=("${options[@]/-runs=0/-runs=-1}")
  [ -f "fuzz/dict/$name.dict" ] && options+=(-dict="fuzz/dict/$name.dict")
  local started=$SECONDS status=0 pid
  "$binary" "${options[@]}" "$corpus" "$seeds" > "$log" 2>&1 &
  pid=$!
  wait "$pid" || status=$?
  # libFuzzer leaves some runs without the exit handlers that remove the target's scratch folder.
  rm -rf "${TMPDIR:-/tmp}/flushgame-fuzz-$pid"
  local executed peak
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "$name: ${executed:-?} executions in $((SECONDS - started)) s, peak ${peak:-?} MB, corpus $(ls "$corpus" | wc -l) inputs: no fault"
  else
    echo "$name: FAULT after ${executed:-?} executions (exit $status); log $log" >&2
    grep -E "^==[0-9]+==ERROR|SUMMARY|broken promise|Test unit written" "$log" | head -5 >&2
  fi
  return "$status"
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$build"/fuzz/*Fuzz; do
    [ -x "$binary" ] && targets+=("$(basename "$binary" Fuzz)")
  done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/fuzz (./dev fuzz builds them)" >&2; exit 2; }

failed=0
running=0
for name in "${targets[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
