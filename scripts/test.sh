#!/usr/bin/env bash
# Sets up, builds and runs every test. With CI=true it then runs every test
# again built with AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/test-sanitized.sh) and each fuzz target for a few seconds
# (tools/fuzz/run.sh all), and ends with the test runs' summaries.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
build=${RALVIO_BUILD_DIR:-$top/build}
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" | tee "$build/ctest.log"

if [ "${CI:-}" = true ]; then
  RALVIO_BUILD_DIR="$top/build-asan" "$top/scripts/test-sanitized.sh" | tee "$build/ctest-sanitized.log"
  "$top/tools/fuzz/run.sh" all "${RALVIO_FUZZ_SMOKE_SECONDS:-5}" | tee "$build/fuzz-smoke.log"
  echo
  echo "== Summary"
  cat "$build/fuzz-smoke.log" | grep '^fuzz_' || true
  echo "Sanitized run: $(grep -E 'tests passed|tests failed' "$build/ctest-sanitized.log" | tail -1)"
  # The plain run's own closing line last.
  grep -E 'tests passed|tests failed' "$build/ctest.log" | tail -1
fi
