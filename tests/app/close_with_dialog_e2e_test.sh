#!/usr/bin/env bash
# Closing the game's window as a window manager asks it to (WM_DELETE_WINDOW, what its close
# button and Alt+F4 send) while one of the game's dialogs is open over it: the chooser, a box of
# the intro with its question, the card of the fighter whose turn it is. Each time the program
# ends at once with status 0, and the dialog's question is not answered by it: after the close
# during the intro no fight has started.
#
#   close_with_dialog_e2e_test.sh PROGRAM_GAME_FOLDER
set -euo pipefail
source_game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/app/x_display.sh
source "$here/x_display.sh"
fail() { echo "FAIL: $*" >&2; [ -f "$work/game.log" ] && cat "$work/game.log" >&2; exit 1; }
start_display "$work"

# A fresh copy of the game, started; sets main_window to the battle screen's window.
start_game() {
  rm -rf "$work/game"
  cp -r "$source_game" "$work/game"
  rm -f "$work/game/Vesk/"*.stat
  rm -rf "$work/game/FightLogs"
  mkdir "$work/game/FightLogs"  # not the first run: no greeting before the chooser
  "$work/game/taliveria" >"$work/game.log" 2>&1 &
  game_pid=$!
  main_window="$(wait_for_window 'Таливерия')" || fail "no game window"
  wait_for_window 'Выбор файла' >/dev/null || fail "no chooser after loading"
}

# The close request, sent as a window manager sends it, and the program's end within 5 s.
close_and_expect_the_end() {
  python3 "$here/send_close_request.py" "$main_window" || fail "could not send the close request"
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "$1: the program did not end"
  wait "$game_pid" && status=0 || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "$1: the program ended with $status"
  echo "closed with $1 open"
}

# 1. The chooser.
start_game
close_and_expect_the_end "the chooser"

# 2. The first box of the intro (OK goes on, Cancel offers the chooser again).
start_game
xdotool key --clearmodifiers Return  # "Бой"
wait_for_window '1. Первый контакт' >/dev/null || fail "no intro box"
close_and_expect_the_end "an intro box"
! grep -q '^S' "$work/game/Vesk/1.stat" 2>/dev/null || fail "the close answered the intro: a fight started"

# 3. The card of the fighter whose turn it is, once the fight runs.
start_game
enter_until_fight "$work/game"
[ -n "$log" ] || fail "episode 1's fight did not start"
sleep 0.5
for _ in $(seq 20); do
  xdotool key --clearmodifiers c
  wait_for_window 'Базовые характеристики' >/dev/null 2>&1 && break
done
wait_for_window 'Базовые характеристики' >/dev/null || fail "no card"
close_and_expect_the_end "the card"
echo "ok"
