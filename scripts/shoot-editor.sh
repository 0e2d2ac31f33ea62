#!/usr/bin/env bash
# A screenshot of the description editor under Xvfb: a click on the demo's
# first stage's description opens it, a recce note is typed at its end, and the
# shot is cut to the main window. Nothing is saved.
#   scripts/shoot-editor.sh [event folder] [output png]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${RALVIO_BUILD_DIR:-$top/build}
event=$(cd "${1:-$top/demo}" && pwd)
out=${2:-/tmp/ralvio-editor.png}

if [ "${RALVIO_SHOOT_INSIDE:-}" = 1 ]; then
  export XDG_CONFIG_HOME RALVIO_PROGRAM_DIR RALVIO_MPV_AO=null
  XDG_CONFIG_HOME=$(mktemp -d)
  RALVIO_PROGRAM_DIR=$(mktemp -d)
  cp "$event/AscToAns.txt" "$RALVIO_PROGRAM_DIR/"
  "$build/demo-event" --configure "$event" >/dev/null 2>&1 || true
  cd "$event"
  "$build/ralvio" &
  pid=$!
  sleep 3                               # the stage and its description show a second after start
  xdotool mousemove 300 100 click 1     # ListBox1 at the default window place: opens the editor
  sleep 1
  xdotool key ctrl+End Return
  xdotool type --delay 30 "Recce note: ice under the trees after the second hairpin"
  sleep 1
  import -window root "$out.full.png"
  kill "$pid"
  convert "$out.full.png" -crop 840x545+0+0 +repage "$out"
  rm -f "$out.full.png"
  exit 0
fi
RALVIO_SHOOT_INSIDE=1 xvfb-run -a -s '-screen 0 1600x1000x24' "$0" "$event" "$out"
echo "$out"
