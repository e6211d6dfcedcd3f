#!/usr/bin/env bash
# Plays every fighting episode headlessly against the computer and prints how often team Б (the
# player's side) wins, a draw counting half: with team Б under the computer too, under a novice
# player, or both tables one after the other.
#
#   scripts/measure-balance.sh [BUILD_DIR] [FIGHTS] [SEED] [TEAM_B]
#
# BUILD_DIR defaults to build/dev (the generator and the fight runner must be built in it),
# FIGHTS to 1000, SEED to 1 and TEAM_B to computer (computer, novice or both). THREADS sets the
# fights played at once (default: the processors). The same arguments always print the same
# tables.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/dev}"
fights="${2:-1000}"
seed="${3:-1}"
team_b="${4:-computer}"
case "$team_b" in
  computer | novice) players=("$team_b") ;;
  both) players=(computer novice) ;;
  *)
    echo "measure-balance: TEAM_B is computer, novice or both, not $team_b" >&2
    exit 2
    ;;
esac
generator="$build/bin/taliveria_episodes"
runner="$build/bin/taliveria-fight"
for program in "$generator" "$runner"; do
  if [[ ! -x "$program" ]]; then
    echo "measure-balance: $program is missing; build it first" >&2
    exit 2
  fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The episodes exactly as the build ships them, all unpacked.
"$generator" --open-all --content "$root/content" --game "$work/game" \
  --staging "$work/no-staging" --stamp "$work/stamp" >/dev/null

titles=("Первый контакт" "Встреча в парке" "Суд поединком" "Выживание в пустыне"
        "Массовая движуха" "Тайна Ромео")
threads="${THREADS:-$(nproc 2>/dev/null || echo 4)}"

for player in "${players[@]}"; do
  if [[ ${#players[@]} -gt 1 ]]; then
    [[ "$player" == novice ]] && echo
    echo "Team Б: $player"
    echo
  fi
  echo "| Эпизод | Побед Б | Ничьих | Поражений Б | Без итога | Доля Б |"
  echo "|---|---:|---:|---:|---:|---:|"
  for id in 1 2 3 4 5 6; do
    tally="$("$runner" "$work/game/Vesk/$id.bxs" --fights "$fights" --seed "$seed" \
      --threads "$threads" --episode $((id - 1)) --team-b "$player" --quiet)"
    # "victories V, draws N, defeats D, no result R"
    read -r v n d r <<<"$(echo "$tally" | tr -cs '0-9' ' ')"
    share="$(awk -v v="$v" -v n="$n" -v f="$fights" 'BEGIN { printf "%.1f %%", 100 * (v + n / 2) / f }')"
    echo "| $id. ${titles[$((id - 1))]} | $v | $n | $d | $r | $share |"
  done
done
