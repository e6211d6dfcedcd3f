#!/usr/bin/env bash
# Counts the instructions one computer's search takes, on average, in each chosen benchmark of
# the plan search, under valgrind's callgrind. Unlike the time, the count does not move with the
# load of a shared machine, nor between machines of one kind, so two builds compared this way
# show what a change saved even where timings are too noisy to tell.
#
#   scripts/count-search-instructions.sh [BENCH] [FILTER] [SECONDS]
#
# BENCH defaults to build/release/bin/search_plan_bench, FILTER (a benchmark filter, one or more
# names separated by |) to the four figures of the computer's turn with the game's own
# generator, SECONDS (the benchmark's minimum time per case, under callgrind some 50 times slower
# than without it) to 5. Only the time inside the searches is counted, not the setting up of
# their positions.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="${1:-$root/build/release/bin/search_plan_bench}"
filter="${2:-BM_SearchPlan_Melee_ClockRandom/8|BM_SearchPlan_Crowd12_ClockRandom/8|BM_SearchPlan_Crowd12_ClockRandom/16|BM_SearchPlan_FullField1000_ClockRandom/8}"
seconds="${3:-5}"

if [[ ! -x "$bench" ]]; then
  echo "count-search-instructions: no benchmark at $bench (cmake --build --preset release)" >&2
  exit 2
fi
if ! command -v valgrind >/dev/null; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get install -y -qq --no-install-recommends valgrind
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
search='tv::SearchPlan(tv::Game&, tv::Plan const&, tv::Plan&)'

IFS='|' read -r -a names <<<"$filter"
printf '%-45s %9s %20s\n' benchmark searches instructions/search
for name in "${names[@]}"; do
  out="$work/callgrind.out"
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="$search" \
    "$bench" --benchmark_filter="^${name}\$" --benchmark_min_time="$seconds" >/dev/null 2>&1
  # The file names each function once, as fn=(id) name or cfn=(id) name, and later by its id
  # alone; every call into a function is a cfn= line followed by calls=COUNT. With collection
  # switched on only inside the search, the totals are the searches' own instructions.
  awk -v name="$name" -v search="$search" '
    /^c?fn=\([0-9]+\) / {
      id = $1; sub(/^c?fn=/, "", id)
      rest = $0; sub(/^c?fn=\([0-9]+\) /, "", rest)
      if (rest == search) target = id
    }
    /^cfn=\(/ { id = $1; sub(/^cfn=/, "", id); called = id }
    /^calls=/ { split($1, c, "="); if (called == target) calls += c[2]; called = "" }
    /^(totals|summary): / { total = $2 }
    END {
      if (calls == 0) { printf "%-45s no search ran\n", name; exit 1 }
      printf "%-45s %9d %20.0f\n", name, calls, total / calls
    }' "$out"
done
