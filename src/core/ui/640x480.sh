#!/bin/sh
# Starts Таливерия full screen at 640 x 480 from its own folder. Further options are passed on,
# so "640x480.sh -f75" asks for 75 Hz and "640x480.sh -s" plays no sounds.
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd) || exit 1
cd "$here" || exit 1
exec "./@TALIVERIA_PROGRAM_FILE@" -f "$@"
