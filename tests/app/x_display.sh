# shellcheck shell=bash
# What the tests of the real program under Xvfb share; sourced by them. Sourcing makes the
# test's folder `work` and removes it at the end, with the display and the game (game_pid) if
# they still run.
#
# start_display WORK   starts Xvfb (1280 x 1024) on a free display, noted in WORK/display, kept
#                      up between the programs (a server that resets when its last client goes
#                      refuses the next one for a moment); sets xvfb_pid and DISPLAY. The program
#                      is then to run on it with dummy sound and without looking for a session
#                      bus (the bus library would try to start one and, failing, keep what it
#                      allocated, which the leak checker reports).
# wait_for_window NAME prints the id of the first visible window named exactly NAME, waiting up
#                      to 20 s for it; fails when none comes.
# enter_until_fight GAME presses Enter (through the chooser and every part of the intro) until
#                      the fight log in GAME/FightLogs says the fight has started, and sets `log`
#                      to that log; `log` stays empty when no fight starts within 24 s.

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill -9 "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

start_display() {
  exec 3<> "$1/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$1/display" ] && break; sleep 0.1; done
  DISPLAY=":$(head -n1 "$1/display")"
  export DISPLAY
  unset QT_QPA_PLATFORM
  export SDL_AUDIODRIVER=dummy
  export DBUS_SESSION_BUS_ADDRESS=disabled:
}

wait_for_window() {
  local id
  for _ in $(seq 200); do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

enter_until_fight() {
  local logs
  log=""
  for _ in $(seq 60); do
    logs=("$1/FightLogs/"*.txt)
    if [ -e "${logs[0]}" ]; then
      log="${logs[0]}"
      grep -q "Бой начат" <(iconv -f CP1251 -t UTF-8 "$log") && return 0
    fi
    xdotool key --clearmodifiers Return
    sleep 0.4
  done
  log=""
}
