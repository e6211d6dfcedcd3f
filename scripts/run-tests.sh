#!/usr/bin/env bash
# Installs what is needed, builds and runs every test. With --ci it builds with the ci preset,
# where every compiler warning is an error; with --asan it also runs the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   scripts/run-tests.sh [--ci] [--asan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=dev
asan=no
for arg in "$@"; do
  case "$arg" in
    --ci) preset=ci ;;
    --asan) asan=yes ;;
    *) echo "usage: scripts/run-tests.sh [--ci] [--asan]" >&2; exit 2 ;;
  esac
done
scripts/install-deps.sh

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
jobs="$(nproc)"

cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"

if [ "$asan" = yes ]; then
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  cmake --preset asan
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs"
fi
