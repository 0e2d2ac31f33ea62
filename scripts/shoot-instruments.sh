#!/usr/bin/env bash
# Screenshots of the GPS coordinates, road book and overview windows while the
# demo's first stage plays, under Xvfb: opens the three windows from their
# icons, places the overview below the main window, clicks Play, zooms the
# overview with a left click on the service park, and shoots each window
# 25 s into the stage.
#   scripts/shoot-instruments.sh [event folder] [output folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${RALVIO_BUILD_DIR:-$top/build}
event=$(cd "${1:-$top/demo}" && pwd)
out=$(mkdir -p "${2:-/tmp/ralvio-instruments}" && cd "${2:-/tmp/ralvio-instruments}" && pwd)

if [ "${RALVIO_SHOOT_INSIDE:-}" = 1 ]; then
  export XDG_CONFIG_HOME RALVIO_MPV_AO=null
  XDG_CONFIG_HOME=$(mktemp -d)
  "$build/demo-event" --configure "$event" >/dev/null 2>&1 || true
  openbox >/dev/null 2>&1 &             # the windows' captions are part of what they show
  wm=$!
  cd "$event"
  "$build/ralvio" &
  pid=$!
  sleep 3                               # the stage opens a second after start
  window() { xdotool search --name "$1" | head -1; }
  main=$(window '^Ralvio by')
  # The icon bar starts at x 315 of the client area, 34 pixels a slot: the
  # overview is slot 0, the GPS slot 4, the road book slot 5.
  for x in 467 501 331; do xdotool mousemove --window "$main" "$x" 33 click 1; sleep 0.7; done
  overview=$(window '^FrmOverView$')
  xdotool windowmove "$overview" 0 570 windowsize "$overview" 836 400
  sleep 1
  xdotool mousemove --window "$main" 47 517 click 1   # BtnPlay at the default window place
  sleep 2
  # Zoom the overview in about the service park.
  xdotool mousemove --window "$overview" 330 240 click 1
  sleep "${RALVIO_SHOOT_AFTER:-23}"
  import -frame -window "$(window '^Info at')" "$out/road-book-window.png"
  import -frame -window "$(window '^GPS coordinates')" "$out/gps-window.png"
  import -frame -window "$overview" "$out/overview-window.png"
  kill "$pid" "$wm"
  exit 0
fi
RALVIO_SHOOT_INSIDE=1 xvfb-run -a -s '-screen 0 1600x1000x24' "$0" "$event" "$out"
echo "written: $out/gps-window.png $out/road-book-window.png $out/overview-window.png"
