#!/usr/bin/env bash
# Fails when a C++ file drifts from the repository's .clang-format, naming the files and showing
# how clang-format would change them.
#
#   check-format.sh          every tracked source file
#   check-format.sh BASE     only the source files a change since BASE touches (committed or not)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 0 ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$1" -- '*.cpp' '*.h')
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi

drifting=()
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then drifting+=("$f"); fi
done
if [ ${#drifting[@]} -eq 0 ]; then
  echo "check-format: ${#files[@]} files follow .clang-format"
  exit 0
fi
for f in "${drifting[@]}"; do
  diff -u "$f" <(clang-format "$f") --label "$f" --label "$f (formatted)" || true
done
echo "check-format: ${#drifting[@]} files drift from .clang-format (clang-format -i fixes them):" >&2
printf '  %s\n' "${drifting[@]}" >&2
exit 1
