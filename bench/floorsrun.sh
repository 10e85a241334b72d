#!/usr/bin/env bash
# Runs every floor of the benchmark programs in FOLDER once, at its smallest
# size, and fails where one stops or reports an error: a floor writes what
# its path writes, under the same write check, and one that cannot leaves
# its path's ratio without a figure.
#
#   bench/floorsrun.sh FOLDER
set -euo pipefail
BIN="${1:?the folder of the benchmark programs}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export TMPDIR="$WORK" QT_QPA_PLATFORM=offscreen
failed=0 ran=0
for prog in bench_import bench_rollover bench_recipientlists bench_efile bench_printruns bench_reports \
  bench_selection; do
  [[ -x "$BIN/$prog" ]] || { echo "$prog: not built"; failed=1; continue; }
  # The first of each floor's sizes: its smallest.
  mapfile -t floors < <("$BIN/$prog" --benchmark_list_tests | grep -E '^BM_[A-Za-z0-9]*Floor(/|$)' |
    awk -F/ '!seen[$1]++')
  for f in "${floors[@]}"; do
    ran=$((ran + 1))
    out="$WORK/$ran.json"
    if ! "$BIN/$prog" "--benchmark_filter=^${f}\$" --benchmark_out="$out" --benchmark_out_format=json \
      >"$WORK/$ran.log" 2>&1; then
      echo "$prog $f: stopped"
      tail -3 "$WORK/$ran.log"
      failed=1
    elif ! python3 -c '
import json, sys
b = json.load(open(sys.argv[1]))["benchmarks"]
sys.exit(0 if b and not any(x.get("error_occurred") for x in b) else 1)' "$out"; then
      echo "$prog $f: $(grep -o "ERROR OCCURRED.*" "$WORK/$ran.log" || echo "no result")"
      failed=1
    fi
  done
done
echo "$ran floors run"
((ran > 0 && failed == 0))
