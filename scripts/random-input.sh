#!/usr/bin/env bash
# Random input on the real windows for more seeds than the normal tests play (they play seeds 1
# and 2 with 10,000 inputs each): every seed is a run of its own with INPUTS inputs, one after the
# other. A failure prints its seed and the last inputs; TALIVERIA_CHAOS_TRACE=1 prints every input
# as it is sent, to follow a replay.
#
#   scripts/random-input.sh [SEEDS] [INPUTS] [PRESET]
#
# SEEDS is a list such as "3 4 5" (default "3 4 5 6"), INPUTS defaults to 20000, PRESET to asan.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-3 4 5 6}"
inputs="${2:-20000}"
preset="${3:-asan}"
scripts/install-deps.sh >/dev/null
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target app_ui_tests gamedata >/dev/null
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
TALIVERIA_CHAOS_SEEDS="$seeds" TALIVERIA_CHAOS_INPUTS="$inputs" "build/$preset/bin/app_ui_tests" \
  --gtest_also_run_disabled_tests --gtest_filter='RandomInput.DISABLED_MoreSeeds'
