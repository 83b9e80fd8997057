# Runs the real program on a private X display and drives it as a person
# would, with xdotool. Sourced by the end-to-end tests and the screenshot script.

# Starts Xvfb on the first free display number, with a screen of the size
# given (1024x768 when none is); sets XVFB_PID and DISPLAY.
start_xvfb() {
    local size=${1:-1024x768} number
    for number in $(seq 90 190); do
        if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
            Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
            XVFB_PID=$!
            export DISPLAY=":$number"
            local tries
            for tries in $(seq 50); do
                [ -e "/tmp/.X11-unix/X$number" ] && return 0
                kill -0 "$XVFB_PID" 2>/dev/null || break
                sleep 0.1
            done
        fi
    done
    echo "could not start Xvfb" >&2
    return 1
}

stop_xvfb() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    XVFB_PID=
}

# When the script ends, however it ends, stops the program (and wine's
# server, when it ran under wine) and the X server, and removes the folders given.
clean_up_on_exit() {
    CLEANUP_FOLDERS=("$@")
    trap 'stop_program; stop_wine; stop_xvfb; rm -rf "${CLEANUP_FOLDERS[@]}"' EXIT
}

# Makes the wine prefix given ready, once, and runs Windows programs in it
# from then on: $WINE runs them, $WINESERVER is wine's server.
use_wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all
    if [ ! -e "$WINEPREFIX/made" ]; then
        rm -rf "$WINEPREFIX"
        "$WINE" wineboot --init >/dev/null 2>&1
        "$WINESERVER" --wait
        touch "$WINEPREFIX/made"
    fi
}

stop_wine() {
    if [ -n "${WINEPREFIX:-}" ] && [ -n "${WINESERVER:-}" ]; then
        "$WINESERVER" --kill 2>/dev/null || true
    fi
}

# Starts the program with the arguments given and waits, bounded, for its
# window; sets APP_PID, WINDOW_ID, WINDOW_X, WINDOW_Y: the top-left corner of
# its client area on the screen, and WIDTH, HEIGHT: its size. A Windows
# program (*.exe) runs under $WINE, in $WINEPREFIX. WINDOW_TITLE, a pattern,
# names another window than the program's own as it opens.
start_program() {
    local program=$1
    shift
    if [[ $program == *.exe ]]; then
        "$WINE" "$program" "$@" >/dev/null 2>&1 &
    else
        QT_QPA_PLATFORM=xcb "$program" "$@" >/dev/null 2>&1 &
    fi
    APP_PID=$!
    WINDOW_ID=$(timeout 60 xdotool search --sync --onlyvisible --name "${WINDOW_TITLE:-^Scenario code generator for Vardun v1.2\$}" | head -n 1) || true
    [ -n "$WINDOW_ID" ] || { echo "the window did not appear" >&2; return 1; }
    eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID")"
    WINDOW_X=$X
    WINDOW_Y=$Y
    sleep 0.5  # the first frame
}

stop_program() {
    if [ -n "${APP_PID:-}" ]; then
        kill "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    fi
    APP_PID=
}

# Clicks at a point of the client area, in the window's own pixels.
click_at() {
    xdotool mousemove "$((WINDOW_X + $1))" "$((WINDOW_Y + $2))" click 1
    sleep 0.2
}

# Picks a row of a combo box from its list, as a person does with the keyboard:
# open the list with the arrow button, move down to the row, press Enter.
# Arguments: the combo's left, top and width, the chosen row now, the row to pick.
pick_row() {
    local left=$1 top=$2 width=$3 from=$4 to=$5
    click_at "$((left + width - 8))" "$((top + 10))"
    local steps=$((to - from))
    if [ "$steps" -gt 0 ]; then
        xdotool key --delay 50 $(printf 'Down %.0s' $(seq "$steps"))
    fi
    xdotool key Return
    sleep 0.2
}

# The road of one request: orbiting, hover, radiator out, 37 percent fuel, an
# external tank in slot 1 and the VIP module in slot 2, then Generate.
drive_one_request() {
    pick_row 16 336 145 0 1    # cmbStatus: Orbiting
    pick_row 504 32 177 0 1    # cmbPods: Hover
    click_at 224 40            # picRadiator
    click_at 70 412            # picFuel, 37 % of its inner width
    pick_row 176 448 177 0 1   # cmbSlot1: External Tank
    pick_row 392 448 177 0 3   # cmbSlot2: VIP
    click_at 576 256           # PicGenerate
}
