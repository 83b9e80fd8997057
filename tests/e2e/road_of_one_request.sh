#!/usr/bin/env bash
# The real program on a real X server: a person sets the craft up with the
# mouse and keyboard, clicks Generate, copies with Ctrl+C straight away, and
# gets exactly the scenario text, CR LF line ends included.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/lib/xsession.sh"

work=$(mktemp -d)
cleanup() {
    stop_program
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb
start_program "$program"
drive_one_request

# Generate leaves the whole text selected in the output box: Ctrl+C copies it.
xdotool key ctrl+c
sleep 0.3
timeout 5 xclip -selection clipboard -o >"$work/copied"

printf '%s\r\n' \
    'Vardun:Vardun' \
    '  STATUS Orbiting Moon' \
    '  RPOS -421295.01 -1415762.97 1093786.88' \
    '  RVEL -1589.754 296.276 -228.838' \
    '  PRPLEVEL 0:0.37 1:1.000 2:1.0' \
    '  PODANGLE 1.5708 1.5708' \
    '  RADIATOR 1 1.0000' \
    '  AIRLOCK 0 0.0000' \
    '  SEAT 0' \
    '  HATCH 0 0.000' \
    '  LOCK 0 0.000' \
    '  PAYLOAD MASS 84000 0' \
    'END' \
    'VD-PL01:Vardun_tl' \
    '  STATUS Orbiting Moon' \
    '  ATTACHED 0:0,Vardun' \
    '  IDS 0:540 10' \
    '  XPDR 480' \
    'END' \
    'VD-PL02:Vardun_hc' \
    '  STATUS Orbiting Moon' \
    '  ATTACHED 0:1,Vardun' \
    '  IDS 0:541 10' \
    '  XPDR 481' \
    'END' >"$work/expected"

if ! cmp -s "$work/expected" "$work/copied"; then
    echo "the clipboard does not hold the expected scenario text:" >&2
    diff <(od -c "$work/expected") <(od -c "$work/copied") | head -n 40 >&2
    exit 1
fi
echo "copied text matches, $(wc -c <"$work/copied") bytes"
