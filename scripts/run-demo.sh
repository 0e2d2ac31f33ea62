#!/usr/bin/env bash
# Sets up and builds Ralvio, generates the demo event into demo/ the first time,
# points the settings at it, and starts Ralvio in that event folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${RALVIO_BUILD_DIR:-$top/build}
demo="$top/demo"

"$top/scripts/setup.sh"
"$top/scripts/build.sh"

# Generated once; a half-written event (interrupted run) is made again.
if [ ! -f "$demo/.complete" ]; then
  rm -rf "$demo.partial"
  "$build/demo-event" "$demo.partial"
  touch "$demo.partial/.complete"
  rm -rf "$demo"
  mv "$demo.partial" "$demo"
fi

# Sound library, and the recording programs' settings the import reads;
# other keys of existing settings files are left as they are.
"$build/demo-event" --configure "$demo"
# AscToAns.txt belongs in the program folder (the executable's, unless overridden).
program_dir=${RALVIO_PROGRAM_DIR:-$build}
[ -f "$program_dir/AscToAns.txt" ] || cp "$demo/AscToAns.txt" "$program_dir/AscToAns.txt"

cd "$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1600x1000x24' "$build/ralvio" "$@"
fi
exec "$build/ralvio" "$@"
