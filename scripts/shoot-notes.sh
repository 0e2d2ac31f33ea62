#!/usr/bin/env bash
# A screenshot of the notes window while the demo's first stage plays with the
# note sound on, under Xvfb: opens the notes window, switches the sound on
# (the introduction plays first), clicks Play and takes the shot 30 s later,
# cut to the main window and the notes window below it.
#   scripts/shoot-notes.sh [event folder] [output png]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${RALVIO_BUILD_DIR:-$top/build}
event=$(cd "${1:-$top/demo}" && pwd)
out=${2:-/tmp/ralvio-notes.png}

if [ "${RALVIO_SHOOT_INSIDE:-}" = 1 ]; then
  export XDG_CONFIG_HOME RALVIO_PROGRAM_DIR RALVIO_MPV_AO=null
  XDG_CONFIG_HOME=$(mktemp -d)
  RALVIO_PROGRAM_DIR=$(mktemp -d)
  cp "$event/AscToAns.txt" "$RALVIO_PROGRAM_DIR/"
  "$build/demo-event" --configure "$event" >/dev/null 2>&1 || true
  cd "$event"
  "$build/ralvio" &
  pid=$!
  sleep 3                               # the stage opens a second after start
  xdotool mousemove 432 33 click 1      # ImgShowNotes at the default window place
  sleep 1
  xdotool mousemove 398 33 click 1      # ImgNotesSound: "About" plays to its end
  sleep 7
  xdotool mousemove 47 517 click 1      # BtnPlay
  sleep 30
  import -window root "$out.full.png"
  kill "$pid"
  convert "$out.full.png" -crop 840x605+0+0 +repage "$out"
  rm -f "$out.full.png"
  exit 0
fi
RALVIO_SHOOT_INSIDE=1 xvfb-run -a -s '-screen 0 1600x1000x24' "$0" "$event" "$out"
echo "$out"
