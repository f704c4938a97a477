#!/usr/bin/env bash
# Replays a fuzz target's corpus, then tries a fixed number of new inputs from a fixed
# seed, so that a run is the same every time. New inputs go to a scratch folder, never
# into the corpus. Usage: replay.sh TARGET CORPUS RUNS
set -eu
target=$1 corpus=$2 runs=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/new"
# A generous time-out only catches a hang; the 1 s limit is make fuzz's.
"$target" -seed=1 -runs="$runs" -timeout=60 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$scratch/" "$scratch/new" "$corpus" 2>"$scratch/log" || {
  tail -n 60 "$scratch/log"
  for f in "$scratch"/crash-* "$scratch"/leak-* "$scratch"/timeout-* "$scratch"/oom-*; do
    [ -e "$f" ] && { echo "input: $(basename "$f")"; od -c "$f" | head -20; }
  done
  exit 1
}
grep -E '^(Done|stat::number_of_executed_units)' "$scratch/log" || true
