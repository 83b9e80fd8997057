#!/usr/bin/env bash
# The real program on a real X server: a person sets the craft up with the
# mouse and keyboard, clicks Generate, copies with Ctrl+C straight away, and
# gets exactly the scenario text, CR LF line ends included.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/lib/xsession.sh"

work=$(mktemp -d)
clean_up_on_exit "$work"

start_xvfb
start_program "$program"
drive_one_request

# Generate leaves the whole text selected in the output box: Ctrl+C copies it.
xdotool key ctrl+c
sleep 0.3
timeout 5 xclip -selection clipboard -o >"$work/copied"

# The expected lines, written out once for the end-to-end tests, with CR LF.
sed 's/$/\r/' "$(dirname "$0")/fixtures/one-request.txt" >"$work/expected"

if ! cmp -s "$work/expected" "$work/copied"; then
    echo "the clipboard does not hold the expected scenario text:" >&2
    diff <(od -c "$work/expected") <(od -c "$work/copied") | head -n 40 >&2
    exit 1
fi
echo "copied text matches, $(wc -c <"$work/copied") bytes"
