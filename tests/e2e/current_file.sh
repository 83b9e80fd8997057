#!/usr/bin/env bash
# A current file, as a person works on one: open it through the dialog,
# change the fuel, Ctrl+S saves back into it with no dialog, the title bar
# names it and marks the change until then, and a notice tells what the save
# did; then Ctrl+Alt+S saves into a second file, which becomes the current one.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/lib/xsession.sh"

work=$(mktemp -d)
clean_up_on_exit "$work"
# The dialogs and Recent scenarios keep their settings: keep them out of the user's.
export XDG_CONFIG_HOME="$work/config"
caption='Scenario code generator for Vardun v1.2'

craft() {  # the craft Kestrel as the window writes it at start-up but for its name, LF line ends
    printf '%s\n' 'BEGIN_SHIPS' 'Kestrel:Vardun' '  STATUS Landed Moon' '  BASE Brighton Beach:1' '  HEADING 65.00 ' \
        '  PRPLEVEL 0:1 1:1.000 2:1.0' '  PODANGLE 3.1416 3.1416' '  RADIATOR 0 0.0000' '  AIRLOCK 0 0.0000' \
        '  SEAT 0' '  HATCH 0 0.000' '  LOCK 0 0.000' 'END' 'END_SHIPS'
}
craft >"$work/moon base.scn"
printf '%s\n' 'BEGIN_SHIPS' 'END_SHIPS' >"$work/second.scn"

# The pixels of the notice's colour where the notice shows, read from the window.
notice_pixels() {
    python3 - "$WINDOW_ID" <<'PY'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
display = x11.XOpenDisplay(None)
left, top, width, height = 120, 244, 440, 34
image = x11.XGetImage(display, int(sys.argv[1]), left, top, width, height, 0xFFFFFFFF, 2)  # ZPixmap
print(sum(1 for y in range(height) for x in range(width) if x11.XGetPixel(image, x, y) & 0xFFFFFF == 0x00FF00))
PY
}

title() {
    xdotool getwindowname "$WINDOW_ID"
}

wait_for_title() {
    for _ in $(seq 50); do
        [ "$(title)" = "$1" ] && return 0
        sleep 0.1
    done
    echo "the title is '$(title)', not '$1'" >&2
    exit 1
}

# Types a path into the file dialog called $1 and accepts it.
answer_dialog() {
    local dialog
    dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) || true
    [ -n "$dialog" ] || { echo "no dialog '$1' appeared" >&2; exit 1; }
    sleep 0.5
    xdotool type --delay 20 "$2"
    xdotool key Return
}

start_xvfb
start_program "$program"
click_at 750 150  # into the window, on the painted craft

xdotool key ctrl+o
answer_dialog 'Open scenario' "$work/moon base.scn"
wait_for_title "moon base.scn – $caption"

click_at 70 412  # the fuel gauge, 37 % of its inner width
wait_for_title "moon base.scn* – $caption"
before=$(notice_pixels)

xdotool key ctrl+s
wait_for_title "moon base.scn – $caption"
if xdotool search --onlyvisible --name '^Save into' >/dev/null 2>&1; then
    echo "Ctrl+S asked for a file" >&2
    exit 1
fi
grep -q '^  PRPLEVEL 0:0.37 1:1.000 2:1.0$' "$work/moon base.scn" || {
    echo "the fuel was not saved:" >&2
    cat "$work/moon base.scn" >&2
    exit 1
}
craft | cmp -s - "$work/moon base.scn.bak" || { echo "NAME.bak does not hold the file as opened" >&2; exit 1; }
sleep 0.3
after=$(notice_pixels)
[ "$after" -gt "$((before + 500))" ] || { echo "no notice showed ($before, then $after pixels)" >&2; exit 1; }

xdotool key ctrl+alt+s
answer_dialog 'Save into another scenario' "$work/second.scn"
wait_for_title "second.scn – $caption"
{
    echo 'BEGIN_SHIPS'
    craft | sed -n '2,13p' | sed 's/^  PRPLEVEL .*/  PRPLEVEL 0:0.37 1:1.000 2:1.0/'
    echo 'END_SHIPS'
} >"$work/expected"
cmp -s "$work/expected" "$work/second.scn" || {
    echo "the second file is not the expected one:" >&2
    diff "$work/expected" "$work/second.scn" >&2 || true
    exit 1
}
echo "saved back with Ctrl+S, then into a second file; the notice showed ($after pixels)"
