#!/usr/bin/env bash
# Fails when a C++ file under src/, tests/, bench/ or tools/ is not formatted as .clang-format says.
# With --fix it formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

CLANG_FORMAT="${CLANG_FORMAT:-clang-format}"
mapfile -d '' files < <(find src tests bench tools -path tests/emulator -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ "${1:-}" = "--fix" ]; then
  "$CLANG_FORMAT" -i "${files[@]}"
  exit 0
fi
unformatted="$("$CLANG_FORMAT" --dry-run --Werror "${files[@]}" 2>&1 \
  | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)" || true
if [ -n "$unformatted" ]; then
  echo "Not formatted as .clang-format says (run scripts/check-format.sh --fix):" >&2
  echo "$unformatted" >&2
  exit 1
fi
echo "${#files[@]} files formatted as .clang-format says"
