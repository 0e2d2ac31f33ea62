#!/usr/bin/env bash
# Configures and builds into build/ (or $RALVIO_BUILD_DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${RALVIO_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${RALVIO_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
# A source file added since the last build changes a target's AutogenInfo.json
# but not moc's timestamp, so moc would not run for it: drop such timestamps.
find "$build" -name AutogenInfo.json -path '*_autogen.dir/*' | while read -r info; do
  dir=$(dirname "$info")                       # .../CMakeFiles/<target>_autogen.dir
  target=$(basename "$dir" .dir)               # <target>_autogen
  stamp="$(dirname "$(dirname "$dir")")/$target/timestamp"
  if [ -f "$stamp" ] && [ "$info" -nt "$stamp" ]; then rm -f "$stamp"; fi
done
cmake --build "$build" --parallel "$(nproc)"
