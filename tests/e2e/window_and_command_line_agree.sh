#!/usr/bin/env bash
# The window and the command line give the same bytes for the same choices:
# for each row, a person sets the craft up in the real window on a real X
# server and copies what Generate wrote, and `vardun-scenario write` is run
# with the same choices as options.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/lib/xsession.sh"

work=$(mktemp -d)
clean_up_on_exit "$work"

# Replaces the name in the name box with what is typed.
type_name() {
    click_at 88 313
    xdotool key ctrl+a BackSpace
    [ -z "$1" ] || xdotool type --delay 30 "$1"
    sleep 0.2
}

# Sets the fuel gauge from the keyboard: a click on it first, which gives it the focus.
fuel_keys() {
    click_at 70 412
    xdotool key --delay 50 "$@"
    sleep 0.2
}

# Each row's choices in the window; Generate comes after.
start_up_choices() {
    :
}
moon_hopper_choices() {
    type_name "Moon-Hopper"
    pick_row 504 32 177 0 2    # cmbPods: Retro
    fuel_keys Home             # 0 %
    pick_row 392 448 177 0 4   # cmbSlot2: Cargo
}
unnamed_choices() {
    type_name ""
    pick_row 16 336 145 0 1    # cmbStatus: Orbiting
    fuel_keys End Page_Down Page_Down Page_Down Page_Down Left Left Left Left Left   # 55 %
    pick_row 176 448 177 0 2   # cmbSlot1: Passengers
    pick_row 392 448 177 0 1   # cmbSlot2: External Tank
}

failures=0
# Arguments: what the row is, the function that sets it up in the window, and
# the options that give the same choices to write.
agree() {
    local what=$1 choices=$2
    shift 2
    start_program "$program"
    "$choices"
    click_at 576 256           # PicGenerate
    click_at 680 376           # into txtScenario
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    timeout 5 xclip -selection clipboard -o >"$work/window"
    stop_program

    "$program" write "$@" >"$work/written"
    if cmp -s "$work/window" "$work/written"; then
        echo "agree: $what, $(wc -c <"$work/written") bytes"
    else
        echo "FAIL: $what: the window and \`write $*\` differ:" >&2
        diff <(od -c "$work/window") <(od -c "$work/written") | head -n 20 >&2
        failures=$((failures + 1))
    fi
}

start_xvfb
agree "the start-up choices" start_up_choices
agree "the road of one request" drive_one_request \
    --status orbiting --pods hover --radiator --fuel 37 --slot1 tank --slot2 vip
agree "a named craft, retro, empty tank, cargo in slot 2" moon_hopper_choices \
    --name "Moon-Hopper" --pods retro --fuel 0 --slot2 cargo
agree "no name, orbiting, 55 %, both slots" unnamed_choices \
    --name "" --status orb --fuel 55 --slot1 pass --slot2 TANK
[ "$failures" -eq 0 ]
