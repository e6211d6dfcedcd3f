#!/usr/bin/env bash
# The real program under Xvfb: its window shows the battle screen, the chooser appears once the
# pictures are loaded, a second copy on the same folder says so and ends, Enter through the
# chooser and the intro starts episode 1's fight, the screen then takes keys (F1 and its help),
# and a request to end closes it cleanly; what a killed copy left behind is gone at the start;
# started outside its game folder it asks to be moved and OK ends it; in a folder whose name is
# no UTF-8 it plays; without a display it says so and ends.
#
#   window_e2e_test.sh PROGRAM_GAME_FOLDER
set -euo pipefail
source_game="$1"
# shellcheck source=tests/app/x_display.sh
source "$(dirname "$0")/x_display.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

cp -r "$source_game" "$work/game"
rm -f "$work/game/Vesk/"*.stat
rm -rf "$work/game/FightLogs"
mkdir "$work/game/FightLogs"  # not the first run: no greeting before the chooser

start_display "$work"

# What a copy killed in the middle of writing left: its temporary files go, nothing else.
ended_pid="$(sh -c 'echo $$')"
touch "$work/game/Vesk/1.stat.~$ended_pid.0.tmp" "$work/game/FightLogs/x.zip.~$ended_pid.3.tmp"
touch "$work/game/Vesk/notes.tmp"

"$work/game/taliveria" >"$work/game.log" 2>&1 &
game_pid=$!

main_window="$(wait_for_window 'Таливерия')" || fail "no game window"
wait_for_window 'Выбор файла' >/dev/null || fail "no chooser after loading"

# The battle screen as it is drawn: its strip, panel, lamps and protocol list.
xwd -id "$main_window" -silent | xwdtopnm 2>/dev/null >"$work/screen.ppm"
python3 - "$work/screen.ppm" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
parts, pos = [], 0
while len(parts) < 4:
    while data[pos:pos + 1].isspace(): pos += 1
    start = pos
    while not data[pos:pos + 1].isspace(): pos += 1
    parts.append(data[start:pos])
w, h = int(parts[1]), int(parts[2])
pixels = data[pos + 1:]
def at(x, y):
    i = 3 * (y * w + x)
    return tuple(pixels[i:i + 3])
def near(c, ref, tol=24):
    return all(abs(a - b) <= tol for a, b in zip(c, ref))
assert (w, h) == (640, 480), f"window is {w}x{h}"
checks = {
    "protocol list": (at(100, 460), (250, 247, 240)),
    "action panel": (at(300, 470), (214, 206, 190)),
}
for name, (colour, ref) in checks.items():
    assert near(colour, ref), f"{name}: {colour} is not {ref}"
lamp = at(229 + 32 + 10, 380 + 2 + 6)
assert lamp[1] > 100 and lamp[0] < 60 and lamp[2] < 60, f"lamp is {lamp}"
print("battle screen drawn")
PY
[ ! -e "$work/game/Vesk/1.stat.~$ended_pid.0.tmp" ] || fail "a killed copy's temporary file stayed"
[ ! -e "$work/game/FightLogs/x.zip.~$ended_pid.3.tmp" ] || fail "a killed copy's snapshot stayed"
[ -e "$work/game/Vesk/notes.tmp" ] || fail "a file not the game's was removed"

# A second copy on the same folder says that the game runs there and ends; the first plays on.
count_named() { xdotool search --onlyvisible --name '^Таливерия$' 2>/dev/null | wc -l; }
"$work/game/taliveria" >"$work/second.log" 2>&1 &
second_pid=$!
for _ in $(seq 100); do [ "$(count_named)" -ge 2 ] && break; sleep 0.1; done
[ "$(count_named)" -ge 2 ] || fail "the second copy showed no message"
grep -q "уже запущена" "$work/second.log" || fail "the second copy did not say why: $(cat "$work/second.log")"
box="$(xdotool search --onlyvisible --name '^Таливерия$' | while read -r id; do
  [ "$id" != "$main_window" ] && echo "$id"; done | tail -n1)"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --clearmodifiers Return
for _ in $(seq 50); do kill -0 "$second_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$second_pid" 2>/dev/null; then kill -9 "$second_pid"; fail "the second copy did not end"; fi
wait "$second_pid" && status=0 || status=$?
[ "$status" -eq 1 ] || fail "the second copy ended with $status"
kill -0 "$game_pid" 2>/dev/null || fail "the first copy ended with the second"
chooser="$(wait_for_window 'Выбор файла')" || fail "the chooser went away"
xdotool windowfocus --sync "$chooser" 2>/dev/null || true

# Enter confirms the chooser ("Бой") and every part of the intro; the fight then starts.
enter_until_fight "$work/game"
[ -n "$log" ] || fail "episode 1's fight did not start"
grep -q '^S[0-9]' "$work/game/Vesk/1.stat" || fail "no start record"

# The keyboard is back with the battle screen after the last box of the intro, even with no window
# manager to hand it back: F1 brings the help over the screen, Enter closes it.
sleep 0.5
xdotool key --clearmodifiers F1
for _ in $(seq 30); do [ "$(count_named)" -ge 2 ] && break; sleep 0.1; done
[ "$(count_named)" -ge 2 ] || fail "F1 on the battle screen brought no help after the intro"
xdotool key --clearmodifiers Return
for _ in $(seq 30); do [ "$(count_named)" -eq 1 ] && break; sleep 0.1; done
[ "$(count_named)" -eq 1 ] || fail "Enter did not close the help"

# The system asks the program to end; it closes its window and ends by itself.
kill -TERM "$game_pid"
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then fail "the program did not end"; fi
wait "$game_pid" && status=0 || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the program ended with $status: $(cat "$work/game.log")"

# Started outside its game folder, the program asks to be moved there before any window of its
# own; OK (Enter) ends it, and nothing is written beside it.
mkdir "$work/elsewhere"
cp "$work/game/taliveria" "$work/elsewhere/"
"$work/elsewhere/taliveria" >"$work/elsewhere.log" 2>&1 &
game_pid=$!
wait_for_window 'Таливерия' >/dev/null || fail "no message outside the game folder"
xdotool key --clearmodifiers Return
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then fail "OK did not end the program"; fi
wait "$game_pid" && status=0 || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the program outside its folder ended with $status"
[ "$(ls -A "$work/elsewhere")" = "taliveria" ] || fail "files written outside the game folder: $(ls -A "$work/elsewhere")"
# A game folder whose name is not UTF-8 (the file system's bytes): the program finds itself in
# it, loads its pictures and offers the chooser.
odd="$work/$(printf 'g\xe9me')"
cp -r "$work/game" "$odd"
"$odd/taliveria" >"$work/odd.log" 2>&1 &
game_pid=$!
wait_for_window 'Выбор файла' >/dev/null || fail "no chooser in a folder whose name is no UTF-8: $(cat "$work/odd.log")"
kill -TERM "$game_pid"
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
wait "$game_pid" && status=0 || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the program in the odd folder ended with $status"

# Without a display: a message in Russian and English instead of Qt's abort.
for display in "" ":4711"; do
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$work/game/taliveria" \
    >"$work/nodisplay.log" 2>&1 && status=0 || status=$?
  [ "$status" -eq 1 ] || fail "without a display ($display) the program ended with $status"
  grep -q "графический сеанс" "$work/nodisplay.log" || fail "no Russian message without a display"
  grep -q "graphical session" "$work/nodisplay.log" || fail "no English message without a display"
done
echo "ok"
