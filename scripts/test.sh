#!/usr/bin/env bash
# Sets up, builds and runs every test. With CI=true it then checks that every
# source file is formatted (scripts/check-format.sh), runs every test again
# built with AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/test-sanitized.sh) and each fuzz target for a few seconds
# (tools/fuzz/run.sh all), and ends with the summaries; a file that is not
# formatted fails the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
build=${RALVIO_BUILD_DIR:-$top/build}
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" | tee "$build/ctest.log"

if [ "${CI:-}" = true ]; then
  formatted=true
  "$top/scripts/check-format.sh" | tee "$build/check-format.log" || formatted=false
  RALVIO_BUILD_DIR="$top/build-asan" "$top/scripts/test-sanitized.sh" | tee "$build/ctest-sanitized.log"
  "$top/tools/fuzz/run.sh" all "${RALVIO_FUZZ_SMOKE_SECONDS:-5}" | tee "$build/fuzz-smoke.log"
  echo
  echo "== Summary"
  cat "$build/fuzz-smoke.log" | grep '^fuzz_' || true
  echo "Sanitized run: $(grep -E 'tests passed|tests failed' "$build/ctest-sanitized.log" | tail -1)"
  echo "Format: $(grep -E '^check-format: [0-9]+ of|^check-format: all' "$build/check-format.log")"
  # The plain run's own closing line last.
  grep -E 'tests passed|tests failed' "$build/ctest.log" | tail -1
  $formatted
fi
