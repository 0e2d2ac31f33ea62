#!/usr/bin/env bash
# A screenshot of the demo's stage made by "Insert new video with GPS log"
# (SS5, from its GPX) while it plays, under Xvfb: starts Ralvio on that stage
# (the fourth in the list) with fresh settings, opens the stage map, the speed
# profile and the altitude plot from their icons, places them beside and below
# the main window, clicks Play and shoots after a few seconds.
#   scripts/shoot-import.sh [event folder] [output file]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${RALVIO_BUILD_DIR:-$top/build}
event=$(cd "${1:-$top/demo}" && pwd)
out=${2:-/tmp/ralvio-imported.png}

if [ "${RALVIO_SHOOT_INSIDE:-}" = 1 ]; then
  export XDG_CONFIG_HOME RALVIO_MPV_AO=null
  XDG_CONFIG_HOME=$(mktemp -d)
  "$build/demo-event" --configure "$event" >/dev/null 2>&1 || true
  cd "$event"
  "$build/ralvio" 4 &                   # the fourth stage: SS5, made from SS5.gpx
  pid=$!
  sleep 3                               # the stage opens a second after start
  # The icon bar starts at x 315 of the client area, 34 pixels a slot: the map
  # is slot 2, the speed profile slot 8, the altitude plot slot 9.
  for x in 365 569 603; do xdotool mousemove "$x" 36 click 1; sleep 0.5; done
  place() { # window name, x, y, width, height
    local w
    w=$(xdotool search --name "$1" | head -1)
    xdotool windowmove "$w" "$2" "$3" windowsize "$w" "$4" "$5"
  }
  place '^Stage map$' 845 0 750 545
  place '^Speed interval' 0 560 1595 110
  place '^Altitude interval' 0 680 1595 110
  sleep 1
  xdotool mousemove 47 520 click 1      # BtnPlay at the default window place
  sleep "${RALVIO_SHOOT_AFTER:-8}"
  import -window root -crop 1600x795+0+0 "$out"
  kill "$pid"
  exit 0
fi
RALVIO_SHOOT_INSIDE=1 xvfb-run -a -s '-screen 0 1600x1000x24' "$0" "$event" "$out"
echo "written: $out"
