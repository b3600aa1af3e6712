#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (cmake -DBELMARA_FUZZ=ON under
# clang) for a bounded time each, seeded from the shipped files and the kept
# inputs, and fails on the first finding. The inputs a finding leaves behind
# (crash-*, leak-*, timeout-*) are kept in <build>/fuzz-findings/: copy one
# into fuzz/regressions/<target>/ once its fault is fixed.
#   scripts/fuzz.sh BUILD_DIR [SECONDS_EACH]
set -euo pipefail
build="$1"
seconds="${2:-30}"
findings="$build/fuzz-findings"
mkdir -p "$findings"
status=0
while read -r name regressions seeds; do
  [ -n "$name" ] || continue
  corpus="$build/fuzz-corpus/$name"
  mkdir -p "$corpus"
  cp -n "$regressions"/* $seeds "$corpus"/ 2>/dev/null || true
  log="$build/fuzz-$name.log"
  if "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$findings/$name-" "$corpus" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    echo "fuzz $name: ${runs:-?} runs, coverage ${cov:-?} edges, ${features:-?} features, no finding"
  else
    echo "fuzz $name: FINDING (see $log)"
    tail -40 "$log"
    status=1
  fi
done <"$build/fuzz_targets.txt"
exit $status
