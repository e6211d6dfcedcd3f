#!/usr/bin/env bash
# The long play: the headless fight runner plays FIGHTS fights of every episode one after the
# other in one process (both teams under the computer), writing statistics and fight logs into
# a game folder of its own. It fails unless
#   - no fight crashes,
#   - the resident memory after the last fight of each episode is within 10 % of that after its
#     fight 100,
#   - every statistics file holds one valid start record per fight and one result record per
#     fight with a result, and the game reads its last twelve fights back as they were played.
#
#   scripts/long-play.sh [FIGHTS] [BUILD_DIR]
#
# FIGHTS defaults to 10000, BUILD_DIR to build/release (configured and built here as needed).
# It takes about ten minutes on one core of a current machine and some 200 MB of disk for the
# fight logs, in a temporary folder removed at the end.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fights="${1:-10000}"
build="${2:-$root/build/release}"
bound=10

cd "$root"
if [[ "$build" == "$root/build/release" ]]; then
  scripts/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target taliveria-fight taliveria_episodes
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Every episode unpacked, as a player who has won them all has them.
"$build/bin/taliveria_episodes" --open-all --content "$root/content" --game "$work/game" \
  --staging "$work/no-staging" --stamp "$work/stamp" >/dev/null

log="$work/long-play.log"
start=$(date +%s)
status=0
"$build/bin/taliveria-fight" "$work/game" --all-episodes --fights "$fights" --seed 1 \
  --game-dir "$work/game" --quiet --memory --check-statistics | tee "$log" || status=$?
echo "played in $(( $(date +%s) - start )) s"
if [[ $status -ne 0 ]]; then
  echo "long-play: the runner failed (exit $status)" >&2
  exit 1
fi

failed=0
# "  resident memory after fight 100: A KiB, after fight N: B KiB (+x.x %)"
while read -r change; do
  if awk -v c="$change" -v b="$bound" 'BEGIN { exit !(c < -b || c > b) }'; then
    echo "long-play: resident memory changed by $change % (bound $bound %)" >&2
    failed=1
  fi
done < <(sed -n 's/.*(\([-+0-9.]*\) %)$/\1/p' "$log")

# "episode K: victories V, draws N, defeats D, no result R"
while read -r id v n d _; do
  stat="$work/game/Vesk/$id.stat"
  count() { grep -c "^$1[0-9][0-9]*"$'\r'"\$" "$stat" || true; }
  lines=$(wc -l <"$stat")
  want="S$fights V$v N$n D$d lines $(( fights + v + n + d ))"
  got="S$(count S) V$(count V) N$(count N) D$(count D) lines $lines"
  if [[ "$got" != "$want" ]]; then
    echo "long-play: $id.stat holds $got, expected $want" >&2
    failed=1
  else
    echo "$id.stat: $got"
  fi
done < <(sed -n 's/^episode \([0-9]*\): victories \([0-9]*\), draws \([0-9]*\), defeats \([0-9]*\), no result \([0-9]*\)$/\1 \2 \3 \4 \5/p' "$log")

if grep -q "NOT as played" "$log"; then failed=1; fi
if [[ $failed -ne 0 ]]; then
  echo "long-play: FAILED" >&2
  exit 1
fi
echo "long-play: passed"
