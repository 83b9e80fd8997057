#!/usr/bin/env bash
# The Windows console program, vardun-scenario.com, under wine against the
# Linux program: the same bytes from write, a non-ASCII name included; a file
# it makes at a drive-letter path that the Linux program reads back; and the
# same exit codes for a refused name, a missing file and a check with findings.
# Usage: console_under_wine.sh WINE WINESERVER PREFIX PROGRAM.com LINUX-PROGRAM FIXTURES
set -euo pipefail
WINE=$1 WINESERVER=$2 prefix=$3 program=$4 linux_program=$5 fixtures=$6
source "$(dirname "$0")/../../../scripts/lib/xsession.sh"

[ -x "$linux_program" ] || { echo "no Linux program at $linux_program to compare with: build the dev preset first" >&2; exit 1; }
work=$(mktemp -d)
clean_up_on_exit "$work"
use_wine_prefix "$prefix"
unset DISPLAY WAYLAND_DISPLAY

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs both programs with the same arguments: standard output into
# $work/{linux,windows}.out, the exit codes into linux_code and windows_code.
both() {
    linux_code=0 windows_code=0
    "$linux_program" "$@" >"$work/linux.out" 2>"$work/linux.err" || linux_code=$?
    "$WINE" "$program" "$@" >"$work/windows.out" 2>"$work/windows.err" || windows_code=$?
}

for name in Kite Kröte-7 月面-1; do
    both write --name "$name" --status orbiting --fuel 37 --slot1 tank
    cmp -s "$work/linux.out" "$work/windows.out" || fail "write --name '$name' gives other bytes:
$(diff <(od -c "$work/linux.out") <(od -c "$work/windows.out") | head -n 10)"
    [ "$windows_code" -eq 0 ] || fail "write --name '$name' exits with $windows_code: $(cat "$work/windows.err")"
done
grep -q $'^Kröte-7:Vardun\r$' <(both write --name Kröte-7 && cat "$work/windows.out") \
    || fail "the name Kröte-7 does not come out as typed"

# A new file at a drive-letter path, read back on Linux.
mkdir "$work/Mond Basis"
windows_path=$("$WINE" winepath -w "$work/Mond Basis/Kröte.scn" | tr -d '\r')
[[ $windows_path == [A-Z]:\\* ]] || fail "wine gives $windows_path for a file of the work folder"
code=0
"$WINE" "$program" write --name Kröte-7 --fuel 42 --new "$windows_path" >"$work/new.out" 2>&1 || code=$?
[ "$code" -eq 0 ] || fail "write --new $windows_path exits with $code: $(cat "$work/new.out")"
"$linux_program" write --name Kröte-7 --fuel 42 --new "$work/linux.scn"
read_back=$("$linux_program" read "$work/Mond Basis/Kröte.scn" 2>&1) || fail "Linux does not read the file back: $read_back"
[ "$read_back" = "$("$linux_program" read "$work/linux.scn")" ] && [[ $read_back == *Kröte-7* ]] \
    || fail "Linux reads back $read_back, from its own file $("$linux_program" read "$work/linux.scn")"

# The exit codes a script sees.
cp "$fixtures/refuse-duplicate.scn" "$work/findings.scn"
for arguments in "write --name ;Kite" "read $work/none.scn" "check $work/findings.scn"; do
    read -ra words <<<"$arguments"
    both "${words[@]}"
    [ "$linux_code" -ne 0 ] || fail "$arguments succeeds on Linux: no exit code to compare"
    [ "$windows_code" -eq "$linux_code" ] || fail "$arguments exits with $windows_code, on Linux with $linux_code"
done

[ "$failures" -eq 0 ] || exit 1
echo "write, read and check under wine agree with Linux"
