#!/usr/bin/env bash
# The Windows program's window under wine on a real X server, against the
# Linux program's: it opens at 799x481; the road of one request fills the
# output box with the scenario text; a picture of it agrees with the Linux
# window's after the same road; and started with a file, it opens on it.
# Usage: window_under_wine.sh WINE WINESERVER PREFIX PROGRAM.exe LINUX-PROGRAM
set -euo pipefail
WINE=$1 WINESERVER=$2 prefix=$3 program=$4 linux_program=$5
here=$(dirname "$0")
source "$here/../../../scripts/lib/xsession.sh"
screen() { python3 "$here/../../../scripts/lib/screen.py" "$@"; }

[ -x "$linux_program" ] || { echo "no Linux program at $linux_program to compare with: build the dev preset first" >&2; exit 1; }
work=$(mktemp -d)
clean_up_on_exit "$work"
export XDG_CONFIG_HOME="$work/config"

# Drives the road, then takes what Generate wrote (Ctrl+C: the text is left
# selected) and a picture of the client area, with the pointer out of it.
road() {
    local name=$1
    start_program "$2"
    [ "${WIDTH}x$HEIGHT" = 799x481 ] || { echo "$name: the client area is ${WIDTH}x$HEIGHT, not 799x481" >&2; exit 1; }
    drive_one_request
    xdotool key ctrl+c
    sleep 0.5
    timeout 5 xclip -selection clipboard -o >"$work/$name.txt"
    xdotool mousemove 1020 760
    sleep 0.5
    screen grab "$work/$name.ppm" "$WINDOW_X" "$WINDOW_Y" "$WIDTH" "$HEIGHT"
    stop_program
}

start_xvfb
road linux "$linux_program"
use_wine_prefix "$prefix"
road windows "$program"

# Wine hands the clipboard to X without the CRs of the CR LF line ends.
if ! cmp -s "$here/../fixtures/one-request.txt" <(tr -d '\r' <"$work/windows.txt"); then
    echo "Generate did not fill the output box with the expected text:" >&2
    diff "$here/../fixtures/one-request.txt" <(tr -d '\r' <"$work/windows.txt") >&2 || true
    exit 1
fi

# The same picture but for the text's edges: both draw the same fonts with
# FreeType, yet each Qt builds its own FreeType and its own smoothing, which
# moves the grey of a letter's edge a little. A pixel counts as different
# when a colour channel is off by more than 64 of 255. Measured: 9 per mille
# of the pixels, all at letters; Windows' own rasterizer, which spaces the
# letters otherwise and here dropped every capital I, gave 17; a slot
# picture that stays black alone would give over 50. Allowed: 13.
read -r per_mille left top right bottom < <(screen differ "$work/linux.ppm" "$work/windows.ppm" 64)
if [ "$per_mille" -gt 13 ]; then
    echo "the window differs from the Linux one in $per_mille per mille of its pixels, within ($left,$top)-($right,$bottom)" >&2
    exit 1
fi
echo "the road gives the expected text; the picture differs from Linux's in $per_mille per mille of its pixels"

# Started with a file that holds a craft, the window opens on it: the title names it.
mkdir -p "$work/missions"
"$linux_program" write --name Kestrel --new "$work/missions/moon base.scn"
file=$("$WINE" winepath -w "$work/missions/moon base.scn" | tr -d '\r')
WINDOW_TITLE='^moon base\.scn – ' start_program "$program" "$file"
echo "started on a file, the window's title is '$(xdotool getwindowname "$WINDOW_ID")'"
