#!/usr/bin/env bash
# Configures and builds into build/ (or $RALVIO_BUILD_DIR). In CI (CI set)
# warnings are errors.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${RALVIO_BUILD_DIR:-$top/build}
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${RALVIO_BUILD_TYPE:-RelWithDebInfo} \
  -DRALVIO_WERROR=$werror "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
