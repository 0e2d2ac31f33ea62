#!/usr/bin/env bash
# Plays a stage in Ralvio and the same video file in plain mpv, one program at
# a time, in interleaved rounds on one X server (Xvfb), and prints the CPU each
# one used per second of wall time, and the ratio Ralvio / mpv per round with
# its min, median and max. mpv shows the file at the size of Ralvio's video
# area, stretched as Ralvio stretches it, with
#   mpv --no-config --vo=x11 --hwdec=no --ao=null --no-keepaspect --geometry=WxH
#
#   bench/compare-with-mpv.sh [options]
#     --build DIR        Ralvio's build folder (default: build-release, else build)
#     --event DIR        event folder (default: demo/)
#     --stage N          stage of Stages.def to play, from 1 (default 1)
#     --video FILE       play this file instead, as the only stage of an event made
#                        for it (with --data's measured data, so the tick runs)
#     --data FILE        measured data for --video (default: the event's SS1.twV,
#                        none when there is none; "none" for a video-only stage)
#     --seconds S        measured time per program and round (default 20)
#     --rounds R         rounds (default 6)
#     --warmup S         wait after the start of playback before measuring (default 3)
#     --against BIN      measure another Ralvio executable instead of mpv (a build
#                        from before a change); the ratio is then Ralvio / BIN
#     --wrc-pace         Ralvio plays in WRC pace (not the --against build); with
#                        --against the same executable, the ratio is WRC pace / normal
#     --mpv-option OPT   one more option for plain mpv (repeatable), e.g. --zimg-threads=1
#     --ralvio-env V=X   one more environment variable for Ralvio (repeatable)
#     --display N        X display number to use (default: the first free one of 1..9)
#
# Two traps make the baseline look dearer than it is, and so Ralvio cheaper:
# - mpv's x11 output uses shared memory (MIT-SHM) only when the display number is
#   below 10; on :10 and up it sends every picture through the X socket, which
#   costs several times more. `xvfb-run -a` picks :99. This script therefore
#   starts its own Xvfb on a display of 1..9.
# - `--vo=gpu` on software GL (no GPU here) costs about 4x `--vo=x11`; it is not
#   the baseline. Ralvio draws with mpv's software renderer, so x11 is the fair one.
#
# Each program starts afresh in each round (Ralvio with empty settings, so at its
# default window places); rounds alternate which program goes first. The machine's
# load average is printed before and after: others' builds disturb the figures.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

build=""
event="$top/demo"
stage=1
video=""
data="default"
seconds=20
rounds=6
warmup=3
against=""
wrc_pace=0
display=""
mpv_options=()
ralvio_env=()

while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --event) event=$2; shift 2 ;;
    --stage) stage=$2; shift 2 ;;
    --video) video=$2; shift 2 ;;
    --data) data=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --against) against=$2; shift 2 ;;
    --wrc-pace) wrc_pace=1; shift ;;
    --mpv-option) mpv_options+=("$2"); shift 2 ;;
    --ralvio-env) ralvio_env+=("$2"); shift 2 ;;
    --display) display=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d'; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

if [ -z "$build" ]; then
  if [ -x "$top/build-release/ralvio" ]; then build="$top/build-release"; else build="$top/build"; fi
fi
build=$(cd "$build" && pwd)
ralvio="$build/ralvio"
[ -x "$ralvio" ] || { echo "no Ralvio at $ralvio (build it, or give --build)" >&2; exit 1; }
if [ -z "$against" ]; then
  command -v mpv >/dev/null || { echo "plain mpv is not installed: apt-get install -y mpv" >&2; exit 1; }
else
  [ -x "$against" ] || { echo "no executable $against" >&2; exit 1; }
  against=$(cd "$(dirname "$against")" && pwd)/$(basename "$against")
fi
for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (packages xvfb, xdotool, x11-utils)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
child=""
cleanup() {
  [ -n "$child" ] && kill "$child" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# --- The stage ------------------------------------------------------------------

# Line k (from 1) of a CR LF text file.
line_of() { sed -n "${2}p" "$1" | tr -d '\r'; }

if [ -n "$video" ]; then
  # A one-stage event: SS1's block of the given event (or fixed values) with the file in it.
  video=$(cd "$(dirname "$video")" && pwd)/$(basename "$video")
  [ -f "$video" ] || { echo "no video $video" >&2; exit 1; }
  if [ "$data" = default ]; then data="$event/SS1.twV"; [ -f "$data" ] || data=none; fi
  clip="$work/event"
  mkdir -p "$clip"
  ext=${video##*.}
  ln -s "$video" "$clip/Clip.$ext"
  base="Clip.${ext:0:${#ext}-3}"  # the video name without its last three characters
  if [ "$data" != none ]; then cp "$data" "$clip/${base}twV"; fi
  # A stage without a map picture of its own opens the event's default one.
  for f in DefaultMap.BMP Intro.BMP; do
    if [ -f "$event/$f" ]; then ln -s "$(cd "$event" && pwd)/$f" "$clip/$f"; fi
  done
  [ -e "$clip/DefaultMap.BMP" ] || { echo "no DefaultMap.BMP in $event for the clip's stage" >&2; exit 1; }
  printf '%s\r\n' 4 14 "Comparison with mpv" "" "Clip.$ext" "Clip" 3050 \
    " 1.00000000000000E+0000" " 1.00000000000000E+0000" 0 0 \
    " 0.00000000000000E+0000" " 0.00000000000000E+0000" " 0.00000000000000E+0000" \
    " 0.00000000000000E+0000" " 0.00000000000000E+0000" 2000000000 15 >"$clip/Stages.def"
  event="$clip"
  stage=1
fi
event=$(cd "$event" && pwd)
def="$event/Stages.def"
[ -f "$def" ] || { echo "no Stages.def in $event (the demo: build/demo-event demo)" >&2; exit 1; }
header=$(line_of "$def" 1)
per_stage=$(line_of "$def" 2)
first=$((header + (stage - 1) * per_stage + 1))
file=$(line_of "$def" "$first" | tr '\\' '/')
hide=$(line_of "$def" $((first + 13)))
case "$file" in /*) ;; *) file="$event/$file" ;; esac
[ -f "$file" ] || { echo "stage $stage: no video $file" >&2; exit 1; }
# The video area at the main window's default client size 836 x 520:
# left 180, top 30, width 836 - 185, height Round(485 / (1 - hide / 100)).
width=651
height=$(awk -v h="${hide:-0}" 'BEGIN { if (h < 0) h = 0; if (h > 90) h = 90; printf "%.0f", 485 / (1 - h / 100) }')

# --- The X server ----------------------------------------------------------------

start_xvfb() {
  local n=$1
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && return 1
  Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    if xdpyinfo -display ":$n" >/dev/null 2>&1; then return 0; fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  return 1
}
if [ -n "$display" ]; then
  start_xvfb "$display" || { echo "cannot start Xvfb on :$display" >&2; exit 1; }
else
  for n in 1 2 3 4 5 6 7 8 9; do
    if start_xvfb "$n"; then display=$n; break; fi
  done
  [ -n "$display" ] || { echo "no free display among :1 to :9" >&2; exit 1; }
fi
export DISPLAY=":$display"

# --- Measuring ---------------------------------------------------------------------

hz=$(getconf CLK_TCK)
# user + system time of a process and all its threads, in clock ticks
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
now() { date +%s.%N; }

# Measures the running process $child for $seconds: prints "cores x_server_cores".
# The runs below leave it in $result.
measure() {
  local c0 c1 x0 x1 t0 t1
  c0=$(cpu_ticks "$child"); x0=$(cpu_ticks "$xvfb_pid"); t0=$(now)
  sleep "$seconds"
  c1=$(cpu_ticks "$child"); x1=$(cpu_ticks "$xvfb_pid"); t1=$(now)
  awk -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v t0="$t0" -v t1="$t1" -v hz="$hz" \
    'BEGIN { printf "%.4f %.4f\n", c / hz / (t1 - t0), x / hz / (t1 - t0) }'
}

stop_child() {
  kill "$child" 2>/dev/null || true
  wait "$child" 2>/dev/null || true
  child=""
}

# A Ralvio executable on the stage: starts it with empty settings, clicks Play.
run_ralvio() {
  local bin=$1 pace=${2:-0} config
  config=$(mktemp -d -p "$work")
  if [ "$pace" = 1 ]; then
    mkdir -p "$config/ralvio"
    printf '[Video]\r\nImgWRCpace=1\r\n' >"$config/ralvio/Ralvio.ini"
  fi
  (cd "$event" && exec env XDG_CONFIG_HOME="$config" RALVIO_MPV_AO=null "${ralvio_env[@]}" \
    "$bin" "$stage" >"$config/out.txt" 2>&1) &
  child=$!
  sleep 3                              # the stage opens a second after start
  xdotool mousemove 47 520 click 1     # BtnPlay, the main window at its default place
  sleep "$warmup"
  result=$(measure)
  stop_child
}

run_mpv() {
  mpv --no-config --vo=x11 --hwdec=no --ao=null --no-keepaspect --geometry="${width}x${height}+180+50" \
    --really-quiet "${mpv_options[@]}" "$file" >/dev/null 2>&1 &
  child=$!
  sleep "$warmup"
  result=$(measure)
  stop_child
}

run_reference() {
  if [ -n "$against" ]; then run_ralvio "$against"; else run_mpv; fi
}

reference_name=${against:+$(basename "$(dirname "$against")")/$(basename "$against")}
reference_name=${reference_name:-mpv}
length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$file" 2>/dev/null || echo 0)
if awk -v l="$length" -v s=$((3 + warmup + seconds)) 'BEGIN { exit !(l > 0 && l < s) }'; then
  echo "warning: the video ($length s) ends before a round does ($((3 + warmup + seconds)) s)" >&2
fi

echo "video:    $file (${width}x${height} on :$display)"
echo "ralvio:   $ralvio ${ralvio_env[*]:-}$([ "$wrc_pace" = 1 ] && echo ' (WRC pace)')"
echo "against:  $reference_name ${mpv_options[*]:-}"
echo "rounds:   $rounds x $seconds s, $warmup s warm-up; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %10s %10s %8s %10s %10s\n' round ralvio reference ratio "X(ralvio)" "X(ref)"

ratios=()
ralvio_cores=()
reference_cores=()
for r in $(seq "$rounds"); do
  if [ $((r % 2)) -eq 1 ]; then
    run_ralvio "$ralvio" "$wrc_pace"; read -r a ax <<<"$result"
    run_reference; read -r b bx <<<"$result"
  else
    run_reference; read -r b bx <<<"$result"
    run_ralvio "$ralvio" "$wrc_pace"; read -r a ax <<<"$result"
  fi
  ratio=$(awk -v a="$a" -v b="$b" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "nan" }')
  printf '%-6s %10s %10s %8s %10s %10s\n' "$r" "$a" "$b" "$ratio" "$ax" "$bx"
  if awk -v a="$a" -v b="$b" 'BEGIN { exit !(a < 0.005 || b < 0.005) }'; then
    echo "warning: a program used almost no CPU in round $r: did it start and play?" >&2
  fi
  ratios+=("$ratio")
  ralvio_cores+=("$a")
  reference_cores+=("$b")
done

stats() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
  m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "min %.3f  median %.3f  max %.3f", v[1], m, v[NR] }'; }
echo "ralvio cores per second:    $(stats "${ralvio_cores[@]}")"
echo "reference cores per second: $(stats "${reference_cores[@]}")"
echo "ratio ralvio / $reference_name:  $(stats "${ratios[@]}")"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
