#!/usr/bin/env bash
# The game installed as a player gets it, and played into the first episode's fight there.
#
#   install_test.sh BUILD_DIR stage     `cmake --install` into a staging prefix
#   install_test.sh BUILD_DIR package   the Debian package CPack builds, unpacked into a
#                                       temporary root (its control data checked too)
#
# The installed tree is made read-only and the game runs as an ordinary user (nobody, when the
# test runs as root, for whom permissions do not bind) with HOME in a temporary folder, under
# Xvfb. Enter answers every dialog that comes up: the first-run help, the chooser (the first
# episode, the only open one, is preselected) and the intro boxes. The test passes when the start
# record "S" and the fight's log are in the player's folder and nothing installed has changed.
# Exit code 77 (skipped) when a tool it needs is missing.
set -euo pipefail

build=$(cd "$1" && pwd)
mode=${2:-stage}
timeout=${TALIVERIA_INSTALL_TEST_TIMEOUT:-60}

note() { echo "install test: $*"; }
fail() {
  echo "install test FAILED: $*" >&2
  if [ -n "${work:-}" ] && [ -f "$work/game.log" ]; then
    echo "--- the game's output:" >&2
    cat "$work/game.log" >&2
  fi
  exit 1
}

needed=(Xvfb xdotool xprop iconv sha256sum)
[ "$mode" = package ] && needed+=(cpack dpkg-deb)
for tool in "${needed[@]}"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/taliveria-install.XXXXXX")
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# --- install ---------------------------------------------------------------------------------
if [ "$mode" = stage ]; then
  prefix="$work/prefix"
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log"
    fail "cmake --install failed"
  }
elif [ "$mode" = package ]; then
  cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    fail "cpack failed"
  }
  deb=$(find "$work/package" -maxdepth 1 -name 'taliveria_*.deb' | head -n 1)
  [ -n "$deb" ] || fail "cpack made no .deb"
  note "package $(basename "$deb")"
  depends=$(dpkg-deb --field "$deb" Depends)
  for wanted in libqt6widgets6 libqt6gui6 libsdl2-mixer-2.0-0 libarchive13 fonts-dejavu-core \
                qt6-translations-l10n; do
    case ", $depends" in
      *", $wanted"*) ;;
      *) fail "the package does not depend on $wanted: $depends" ;;
    esac
  done
  # No maintainer scripts: removing or updating the package touches nothing but its own files.
  scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'inst$|rm$' || true)
  [ -z "$scripts" ] || fail "the package has maintainer scripts: $scripts"
  mkdir "$work/root"
  dpkg-deb -x "$deb" "$work/root"
  prefix="$work/root/usr"
else
  fail "unknown mode $mode"
fi

# --- what was installed ---------------------------------------------------------------------
for file in bin/taliveria share/taliveria/Master.dat/Splash.bmp share/taliveria/Vesk/1.bxs \
  share/taliveria/Vesk/e share/taliveria/Personages/lada.bxp share/taliveria/640x480.sh; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
desktop=$(find "$prefix/share/applications" -name '*.desktop' | head -n 1)
[ -n "$desktop" ] || fail "no menu entry installed"
grep -qx 'Exec=taliveria' "$desktop" || fail "the menu entry does not start taliveria"
grep -q '^Name\[ru\]=Таливерия$' "$desktop" || fail "the menu entry has no Russian name"
grep -q '^Categories=.*Game;' "$desktop" || fail "the menu entry is not in Game"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 24 32 48 64 128 256; do
  [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] ||
    fail "no ${size}x${size} icon $icon"
done
metainfo="$prefix/share/metainfo/$icon.metainfo.xml"
[ -f "$metainfo" ] || fail "no AppStream file $metainfo"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  # --no-net: the screenshot's address is not reachable from here.
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || {
    cat "$work/appstream.log"
    fail "appstreamcli refused $metainfo"
  }
fi

# --- read-only, as a package manager leaves it ------------------------------------------------
chmod -R a-w "$prefix"
checksums() {
  (cd "$prefix" && find . -printf '%y %m %p\n' | sort && find . -type f -exec sha256sum {} + | sort)
}
checksums >"$work/before"

run_as=()
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv >/dev/null 2>&1 && id nobody >/dev/null 2>&1 &&
    setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups true 2>/dev/null; then
    run_as=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  else
    note "running as root without setpriv: read-only permissions are not enforced," \
      "only the checksums show the installed tree unchanged"
  fi
fi
home="$work/home"
runtime="$work/runtime"
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
if [ ${#run_as[@]} -gt 0 ]; then chown nobody "$home" "$runtime"; fi
if [ ${#run_as[@]} -gt 0 ] || [ "$(id -u)" -ne 0 ]; then
  if "${run_as[@]}" sh -c ": > '$prefix/share/taliveria/probe'" 2>/dev/null; then
    fail "the installed tree could be written"
  fi
fi

# --- play -------------------------------------------------------------------------------------
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -ac 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

"${run_as[@]}" env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin \
  XDG_RUNTIME_DIR="$runtime" SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
  "$prefix/bin/taliveria" >"$work/game.log" 2>&1 &
game=$!
pids+=("$game")

player="$home/.local/share/taliveria"
started() {
  [ -s "$player/Vesk/1.stat" ] && [ "$(head -c 1 "$player/Vesk/1.stat")" = S ] || return 1
  local log
  for log in "$player"/FightLogs/*.txt; do
    [ -f "$log" ] && iconv -f CP1251 -t UTF-8 "$log" | grep -q 'Бой начат' && return 0
  done
  return 1
}
deadline=$((SECONDS + timeout))
answered=0
until started; do
  kill -0 "$game" 2>/dev/null || fail "the game ended before its fight started"
  [ $SECONDS -lt $deadline ] || fail "no fight started within ${timeout} s ($answered dialogs answered)"
  # Only dialogs get the key: they stand over the game's window (WM_TRANSIENT_FOR).
  window=$(xdotool getwindowfocus 2>/dev/null || true)
  if [ -n "$window" ] && xprop -id "$window" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id'; then
    xdotool key Return
    answered=$((answered + 1))
    sleep 0.5
  else
    sleep 0.2
  fi
done
note "the fight started after $answered dialogs"
# The game ends on SIGTERM, as a closing desktop session asks it to.
kill "$game"
(sleep 5 && kill -KILL "$game" 2>/dev/null) &
watcher=$!
status=0
wait "$game" 2>/dev/null || status=$?
kill "$watcher" 2>/dev/null || true
[ "$status" -ne 137 ] || fail "the game did not end on SIGTERM"

# --- where it wrote ---------------------------------------------------------------------------
checksums >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the installed tree changed"
if [ ! -d "$player/FightLogs" ] || [ ! -d "$player/Vesk" ]; then
  fail "the player's folder is not laid out"
fi
note "OK ($mode): the log and the start record are in the player's folder; nothing installed changed"
