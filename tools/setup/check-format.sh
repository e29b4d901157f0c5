#!/bin/bash
# Fails when a C++ source of ours differs from what clang-format 14 (.clang-format) makes of it,
# listing each such file. Fix with: clang-format-14 -i FILE...
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
format=clang-format-14
command -v "$format" > /dev/null || { echo "check-format: $format is not installed" >&2; exit 1; }
mapfile -d '' files < <(find engine game tests bench tools fuzz server -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null | sort -z)
bad=()
for f in "${files[@]}"; do
  "$format" --dry-run -Werror "$f" > /dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -ne 0 ]; then
  echo "check-format: ${#bad[@]} file(s) not formatted with $format:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
