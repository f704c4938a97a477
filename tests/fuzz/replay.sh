#!/usr/bin/env bash
# Runs a fuzz target on its whole corpus and on a fixed number of new inputs made from it
# by a seeded generator: the same inputs on every run, so a failure is the same every time.
# Usage: replay.sh TARGET MUTATE_CORPUS CORPUS COUNT
set -eu
target=$1 mutate=$2 corpus=$3 count=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$mutate" 1 "$count" "$scratch/new" "$corpus"
# -runs=0 runs every input given once and nothing else. A generous time-out only catches
# a hang; the 1 s limit is make fuzz's.
if ! "$target" -runs=0 -timeout=60 -rss_limit_mb=2048 -artifact_prefix="$scratch/" \
  "$corpus" "$scratch/new" >"$scratch/log" 2>&1; then
  tail -n 60 "$scratch/log"
  for f in "$scratch"/crash-* "$scratch"/leak-* "$scratch"/timeout-* "$scratch"/oom-*; do
    [ -e "$f" ] || continue
    echo "input $(basename "$f"), as bytes:"
    od -c "$f" | head -n 20
  done
  exit 1
fi
grep -E 'INITED|Done' "$scratch/log" || true
