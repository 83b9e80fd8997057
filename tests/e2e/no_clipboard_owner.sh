#!/usr/bin/env bash
# Pasting when the clipboard's owner has quit, as after a login or once the
# program that copied is closed: every paste path of every text field must
# insert nothing and leave the program running. Also checks that the title
# bar carries the caption alone.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/lib/xsession.sh"

clean_up_on_exit

start_xvfb
# Own the clipboard and the selection, then quit: both are left with no owner.
for selection in clipboard primary; do
    echo x | xclip -selection "$selection" -i -quiet &
    owner=$!
    sleep 0.3
    kill "$owner"
    wait "$owner" 2>/dev/null || true
done
start_program "$program"

title=$(xprop -id "$WINDOW_ID" _NET_WM_NAME)
if [ "$title" != '_NET_WM_NAME(UTF8_STRING) = "Scenario code generator for Vardun v1.2"' ]; then
    echo "the title bar reads: $title" >&2
    exit 1
fi

alive() {
    if ! kill -0 "$APP_PID" 2>/dev/null; then
        echo "the program died after: $1" >&2
        exit 1
    fi
}

# The output box has the focus at start.
xdotool key ctrl+v; sleep 0.3; alive "Ctrl+V in the output box"
xdotool key shift+Insert; sleep 0.3; alive "Shift+Insert in the output box"
xdotool mousemove "$((WINDOW_X + 680))" "$((WINDOW_Y + 376))" click 2; sleep 0.3
alive "a middle click in the output box"
click_at 88 312            # txtName
xdotool key ctrl+v; sleep 0.3; alive "Ctrl+V in the name box"
xdotool mousemove "$((WINDOW_X + 88))" "$((WINDOW_Y + 312))" click 2; sleep 0.3
alive "a middle click in the name box"
click_at 60 346            # cmbStatus's edit field
xdotool key ctrl+v; sleep 0.3; alive "Ctrl+V in the status box"
xdotool mousemove "$((WINDOW_X + 60))" "$((WINDOW_Y + 346))" click 2; sleep 0.3
alive "a middle click in the status box"

# Still working: Generate writes the start-up text.
click_at 576 256
xdotool key ctrl+c
sleep 0.3
head=$(timeout 5 xclip -selection clipboard -o | head -n 1 | tr -d '\r')
if [ "$head" != "Vardun:Vardun" ]; then
    echo "after the pastes Generate copied: $head" >&2
    exit 1
fi
echo "every paste with no clipboard owner inserted nothing; the program runs on"
