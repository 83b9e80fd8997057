#!/usr/bin/env bash
# The Windows program under wine with the display set to 150 % (144 dpi):
# on a screen with room for it, the window is 1.5 times its size and drawn
# whole, with no black band at its right or bottom; on a screen too small for
# it, it opens with its whole height on the screen and its left edge at the
# screen's, where its title bar and controls start.
# Usage: high_density.sh WINE WINESERVER PREFIX PROGRAM.exe
set -euo pipefail
WINE=$1 WINESERVER=$2 prefix=$3 program=$4
here=$(dirname "$0")
source "$here/../../../scripts/lib/xsession.sh"

work=$(mktemp -d)
clean_up_on_exit "$work"
use_wine_prefix "$prefix"
"$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
# Wine's desktop process, started without a display, would keep the window from one.
"$WINESERVER" --wait

start_xvfb 1920x1200
start_program "$program"
[ "${WIDTH}x$HEIGHT" = 1199x722 ] || { echo "the window is ${WIDTH}x$HEIGHT at 144 dpi, not 1199x722" >&2; exit 1; }
sleep 1
python3 "$here/../../../scripts/lib/screen.py" grab "$work/window.ppm" "$WINDOW_X" "$WINDOW_Y" "$WIDTH" "$HEIGHT"
read -r right bottom < <(python3 "$here/../../../scripts/lib/screen.py" dark-edges "$work/window.ppm")
# The window's own picture has no all-black column or row at its edges.
[ "$right" -eq 0 ] && [ "$bottom" -eq 0 ] \
    || { echo "the window is not drawn whole: $right black columns at the right, $bottom black rows at the bottom" >&2; exit 1; }
stop_program
stop_wine
stop_xvfb

start_xvfb 1024x768
start_program "$program"
[ "$WINDOW_X" -ge 0 ] && [ "$WINDOW_X" -le 8 ] && [ "$WINDOW_Y" -ge 0 ] && [ $((WINDOW_Y + HEIGHT)) -le 768 ] \
    || { echo "on a 1024x768 screen the window opens at $WINDOW_X,$WINDOW_Y: its ${WIDTH}x$HEIGHT do not start at the screen's left edge with the whole height on it" >&2; exit 1; }
echo "whole at 144 dpi on 1920x1200; on 1024x768 at $WINDOW_X,$WINDOW_Y with its whole height"
