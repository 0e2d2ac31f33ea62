#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) into build-fuzz/ and runs them.
#   tools/fuzz/run.sh TARGET SECONDS     one target: stage_file, settings, numbers, copy_list, playback,
#                                        notes_file, sound_definitions, note_text, gpmf,
#                                        gpx, gpsbabel_output, nmea, csv, log_format, recorder_files, road_book, import_answers
#   tools/fuzz/run.sh all SECONDS        each in turn
# The corpus grows in build-fuzz/corpus/<target>/ (seeds from fuzz-seeds and fuzz-notes-seeds, and
# the inputs of tools/fuzz/reproducers/<target>/ that once failed);
# inputs that fail are kept as build-fuzz/findings/<target>/crash-* and the
# run fails. Each run ends with a line per target: executions, coverage.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${RALVIO_FUZZ_BUILD_DIR:-$top/build-fuzz}
target=${1:-all}
seconds=${2:-60}
targets=(stage_file settings numbers copy_list playback notes_file sound_definitions note_text gpmf
         gpx gpsbabel_output nmea csv log_format recorder_files road_book import_answers)
if [ "$target" != all ]; then targets=("$target"); fi

if [ ! -f "$build/build.ninja" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRALVIO_FUZZ=ON -DRALVIO_BUILD_TESTS=OFF -DRALVIO_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
jobs=${RALVIO_BUILD_JOBS:-$(nproc)}
if ! cmake --build "$build" --parallel "$jobs" --target fuzz-seeds fuzz-notes-seeds fuzz-log-seeds "${targets[@]/#/fuzz_}" >"$build/build.log" 2>&1; then
  tail -40 "$build/build.log" >&2
  exit 1
fi

"$build/fuzz/fuzz-seeds" "$build/seeds"
"$build/fuzz/fuzz-notes-seeds" "$build/seeds"
"$build/fuzz/fuzz-log-seeds" "$build/seeds"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=suppressions=$top/tests/sanitizer/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
# Scratch files of the targets (and the settings they write) in memory where possible.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
status=0
summary=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t" findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  log="$build/fuzz-$t.log"
  # Inputs that once broke a property are run again first.
  reproducers=()
  [ -d "$top/tools/fuzz/reproducers/$t" ] && reproducers=("$top/tools/fuzz/reproducers/$t")
  if ! "$build/fuzz/fuzz_$t" "$corpus" "$build/seeds/$t" "${reproducers[@]}" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1; then
    status=1
    echo "fuzz_$t FAILED; see $log and $findings/" >&2
    tail -30 "$log" >&2
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  summary+=("fuzz_$t: ${execs:-0} executions, cov ${cov:-?}, ft ${ft:-?}, findings $(find "$findings" -type f | wc -l)")
done
printf '%s\n' "${summary[@]}"
exit $status
