#!/usr/bin/env bash
# Our terminal renderer against ncurses on the recorded sequences: bytes and
# write calls per frame, and instructions per frame under callgrind (which
# counts the same on a busy machine as on an idle one), with the ratios.
#
#   bench/terminal_compare.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build}"
bench="$build/bench/terminal_bench"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf '%-18s %8s %12s %12s %10s %10s %14s %14s %8s %8s\n' sequence frames "bytes/frame" "" \
  "writes/fr" "" "instr/frame" "" "bytes" "instr"
printf '%-18s %8s %12s %12s %10s %10s %14s %14s %8s %8s\n' "" "" ours ncurses ours ncurses \
  ours ncurses ratio ratio
for sequence in menu text_race graphic_race graphic_race_full; do
  declare -A bytes writes instructions
  for engine in ours ncurses; do
    line="$(valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/$engine.out" \
      "$bench" --instructions "$engine" "$sequence" 2>"$work/$engine.log")"
    frames="$(echo "$line" | awk '{print $4}')"
    bytes[$engine]="$(echo "$line" | awk '{print $6}')"
    writes[$engine]="$(echo "$line" | awk '{print $8}')"
    instructions[$engine]="$(grep -E '^totals:' "$work/$engine.out" | tail -1 | awk '{print $2}')"
  done
  awk -v s="$sequence" -v f="$frames" -v bo="${bytes[ours]}" -v bn="${bytes[ncurses]}" \
    -v wo="${writes[ours]}" -v wn="${writes[ncurses]}" -v io="${instructions[ours]}" \
    -v in_="${instructions[ncurses]}" 'BEGIN {
      printf "%-18s %8d %12.1f %12.1f %10.2f %10.2f %14.0f %14.0f %8.3f %8.3f\n",
        s, f, bo / f, bn / f, wo / f, wn / f, io / f, in_ / f, bo / bn, io / in_ }'
done
