#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# and runs every test; any sanitizer report fails the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
export RALVIO_BUILD_DIR=${RALVIO_BUILD_DIR:-$top/build-asan}
"$top/scripts/build.sh" -DRALVIO_SANITIZE=ON -DRALVIO_BUILD_BENCH=OFF
cd "$RALVIO_BUILD_DIR"
LSAN_OPTIONS=suppressions=$top/tests/sanitizer/lsan.supp \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure --parallel "$(nproc)"
