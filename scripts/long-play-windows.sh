#!/usr/bin/env bash
# The long play through the program's real windows (offscreen): FIGHTS fights of episode 1 in one
# process, each chosen in the chooser, its intro read through and the fight given up at once,
# with the game's waits at a thousandth of their length. It fails unless the stack is exactly as
# deep at every showing of the chooser and only the load command runs then, the resident memory
# at the end is within 5 % of that after fight 100, and the last hundred fights took at most 10 %
# longer than the first; it prints the memory and time of every hundred.
#
#   scripts/long-play-windows.sh [FIGHTS] [PRESET]
#
# FIGHTS defaults to 10000, PRESET to dev (the build is configured and made here as needed).
# Ten thousand fights take about a quarter of an hour.
set -euo pipefail
cd "$(dirname "$0")/.."
fights="${1:-10000}"
preset="${2:-dev}"
scripts/install-deps.sh >/dev/null
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target app_ui_tests gamedata >/dev/null
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
TALIVERIA_LONG_PLAY_FIGHTS="$fights" "build/$preset/bin/app_ui_tests" \
  --gtest_also_run_disabled_tests --gtest_filter='LongPlay.DISABLED_AThousandFightsOnAFlatStack'
