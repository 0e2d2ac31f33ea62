#!/usr/bin/env bash
# Lists every .cpp and .h file under src, tests, tools, bench and app that the
# pinned clang-format (version 14, .clang-format) would change, and fails when
# there is one. With --fix it formats those files in place instead.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

fix=false
case "${1:-}" in
  --fix) fix=true ;;
  "") ;;
  *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

format=clang-format-14
if ! command -v "$format" >/dev/null; then
  echo "check-format: $format is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi

mapfile -d '' files < <(find src tests tools bench app -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

# One file a line for each that its formatted text differs from; run in parallel.
unformatted=$(printf '%s\0' "${files[@]}" |
  xargs -0 -r -P "$(nproc)" -n 16 sh -c '
    for f in "$@"; do
      "$0" --style=file "$f" | cmp -s - "$f" || printf "%s\n" "$f"
    done' "$format" | sort)

if [ -z "$unformatted" ]; then
  echo "check-format: all ${#files[@]} files are formatted ($format, .clang-format)"
  exit 0
fi

count=$(printf '%s\n' "$unformatted" | wc -l)
if $fix; then
  printf '%s\n' "$unformatted" | xargs -r "$format" --style=file -i
  echo "check-format: formatted $count of ${#files[@]} files:"
  printf '%s\n' "$unformatted" | sed 's/^/  /'
  exit 0
fi
echo "check-format: $count of ${#files[@]} files are not formatted ($format, .clang-format):"
printf '%s\n' "$unformatted" | sed 's/^/  /'
echo "check-format: format them with: $format -i <file>   (or: scripts/check-format.sh --fix)"
exit 1
