#!/usr/bin/env bash
# Screenshots of the program playing the demo event under Xvfb: starts Ralvio
# in the event folder with fresh settings, clicks Play, and takes two shots a
# second apart (<out>-1.png, <out>-2.png); they differ while the video plays.
#   scripts/shoot-playing.sh [event folder] [output prefix]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${RALVIO_BUILD_DIR:-$top/build}
event=$(cd "${1:-$top/demo}" && pwd)
out=${2:-/tmp/ralvio-playing}

if [ "${RALVIO_SHOOT_INSIDE:-}" = 1 ]; then
  export XDG_CONFIG_HOME RALVIO_MPV_AO=null
  XDG_CONFIG_HOME=$(mktemp -d)
  "$build/demo-event" --configure "$event" >/dev/null 2>&1 || true
  cd "$event"
  "$build/ralvio" &
  pid=$!
  sleep 3                               # the stage opens a second after start
  xdotool mousemove 47 520 click 1      # BtnPlay at the default window place
  sleep 4
  import -window root "$out-1.png"
  sleep 1
  import -window root "$out-2.png"
  kill "$pid"
  exit 0
fi
RALVIO_SHOOT_INSIDE=1 xvfb-run -a -s '-screen 0 1600x1000x24' "$0" "$event" "$out"
echo "pixels that differ: $(compare -metric AE "$out-1.png" "$out-2.png" null: 2>&1 || true)"
