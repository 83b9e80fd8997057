#!/usr/bin/env bash
# Saving into a scenario file through the file dialog, as a person does: the
# road of one request, Ctrl+S, the file's path typed into the dialog, Enter.
# The file then holds the user's own lines as they were and the craft's
# blocks, in the file's LF line ends, and the old bytes wait in NAME.bak.
set -euo pipefail
program=$1
fixture=$2
source "$(dirname "$0")/../../scripts/lib/xsession.sh"

work=$(mktemp -d)
clean_up_on_exit "$work"
# The dialog remembers its folder in the settings: keep them out of the user's.
export XDG_CONFIG_HOME="$work/config"
cp "$fixture" "$work/moon.scn"

start_xvfb
start_program "$program"
drive_one_request
xdotool key ctrl+s
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Save into scenario$' | head -n 1)
[ -n "$dialog" ] || { echo "no file dialog appeared" >&2; exit 1; }
sleep 0.5
xdotool type --delay 20 "$work/moon.scn"
xdotool key Return
for _ in $(seq 50); do
    [ -e "$work/moon.scn.bak" ] && break
    sleep 0.1
done

{
    sed '/^END_SHIPS/,$d' "$fixture"
    cat "$(dirname "$0")/fixtures/one-request.txt"
    sed -n '/^END_SHIPS/,$p' "$fixture"
} >"$work/expected"

if ! cmp -s "$work/expected" "$work/moon.scn"; then
    echo "the saved file is not the expected one:" >&2
    diff "$work/expected" "$work/moon.scn" | head -n 40 >&2
    exit 1
fi
cmp -s "$fixture" "$work/moon.scn.bak" || { echo "NAME.bak does not hold the old bytes" >&2; exit 1; }
echo "saved through the dialog: $(wc -l <"$work/moon.scn") lines"
