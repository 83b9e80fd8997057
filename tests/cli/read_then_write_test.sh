#!/usr/bin/env bash
# read and write joined as --help tells a user to join them:
#   eval "vardun-scenario write $(vardun-scenario read FILE) --into FILE"
# Each row is a fixture, one of its craft, and what writing back what read
# printed does to the file:
#   same       not a byte changes: a line the options cannot give is kept, and
#              a line the window sets is written only where it reads otherwise
#   rewritten  a line the window sets holds what the options cannot give (a
#              tank over full, a second module in a slot, a module's status of
#              its own): write rewrites it; a second round changes nothing, and
#              read prints the same options before and after
# Usage: read_then_write_test.sh <program> <fixtures folder>
set -euo pipefail
program=$1 fixtures=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The options read prints for craft $2 of file $1; what it names that they
# cannot give, write keeps.
options_of() {
    local options
    options=$("$program" read "$1" --vessel "$2" 2>"$scratch/err") || fail "read $1 --vessel $2: $(cat "$scratch/err")"
    echo "$options"
}

# The file that writing back craft $2 of file $1 would give, on standard output.
round() {
    local options
    options=$(options_of "$1" "$2")
    eval "\"\$program\" write $options --dry-run --into \"\$1\"" 2>/dev/null
}

rows=$(cat <<'ROWS'
craft-grows.in.scn|Kestrel|same
craft-grows.out.scn|Kestrel|same
crlf-replace.in.scn|Kestrel|same
crlf-replace.out.scn|Kestrel|same
empty-section.out.scn|Kestrel|same
end-of-file.in.scn|Kestrel|same
end-of-file.out.scn|Kestrel|same
flown.in.scn|Kestrel|same
flown-fuel.out.scn|Kestrel|same
flown-kind-changed.out.scn|Kestrel|same
flown-module-added.out.scn|Kestrel|same
flown-module-removed.out.scn|Kestrel|same
flown-pods.out.scn|Kestrel|same
flown-status.out.scn|Kestrel|same
hand-written.in.scn|Émile|same
hand-written.out.scn|Émile|same
lf-new-craft.out.scn|Kestrel|same
module-changes-slot.in.scn|Kestrel|same
module-changes-slot.out.scn|Kestrel|same
names-taken.out.scn|Kestrel|same
quicksave.in.scn|Kestrel|same
quicksave.out.scn|Kestrel|same
refuse-free-module.scn|Kestrel|same
two-vardun.in.scn|Kestrel|same
two-vardun.in.scn|Heron|same
two-vardun.out.scn|Kestrel|same
two-vardun.out.scn|Heron|same
unrepresented.scn|Heron|same
unrepresented.scn|Kestrel|rewritten
unrepresented.scn|Osprey|rewritten
ROWS
)

while IFS='|' read -r fixture craft expected; do
    file=$fixtures/$fixture
    round "$file" "$craft" >"$scratch/once.scn" || fail "$fixture $craft: write refused"
    case $expected in
    same)
        cmp -s "$file" "$scratch/once.scn" || fail "$fixture $craft: writing back what read printed changed the file"
        ;;
    rewritten)
        ! cmp -s "$file" "$scratch/once.scn" || fail "$fixture $craft: nothing was rewritten; the row should say same"
        round "$scratch/once.scn" "$craft" >"$scratch/twice.scn" || fail "$fixture $craft: second write refused"
        cmp -s "$scratch/once.scn" "$scratch/twice.scn" || fail "$fixture $craft: a second round changed the file"
        [ "$(options_of "$file" "$craft")" = "$(options_of "$scratch/once.scn" "$craft")" ] \
            || fail "$fixture $craft: read prints other options once written back"
        ;;
    esac
done <<<"$rows"

# Every fixture whose one craft read takes has its row.
for file in "$fixtures"/*.scn; do
    fixture=${file##*/}
    if "$program" read "$file" >/dev/null 2>&1; then
        grep -q "^$fixture|" <<<"$rows" || fail "$fixture is read but has no row"
    fi
done

# A name the shell would split and take a quote from comes through eval whole,
# and the documented edit changes the fuel alone, keeping the old file in .bak.
# A name with blanks carries no payload: a module's ATTACHED line would end it
# at the first blank.
cd "$scratch"
"$program" write --name "Kestrel's Moon Hopper" --status orbiting --radiator --fuel 37 --new hopper.scn
cp hopper.scn before.scn
round hopper.scn "Kestrel's Moon Hopper" | cmp -s - hopper.scn || fail "the quoted name did not come back whole"
eval "\"\$program\" write $("$program" read hopper.scn) --fuel 50 --into hopper.scn"
[ "$("$program" read hopper.scn)" = "--name 'Kestrel'\\''s Moon Hopper' --status orbiting --altitude 100 --pods forward --radiator --fuel 50 --slot1 empty --slot2 empty" ] \
    || fail "the edit gave $("$program" read hopper.scn)"
cmp -s before.scn hopper.scn.bak || fail "the edit did not keep the old file in hopper.scn.bak"
[ "$(diff before.scn hopper.scn | grep -c '^[<>]')" = 2 ] || fail "the edit changed more than the fuel line"

# Written back with nothing changed, the file is left alone, its backup too,
# and write says so.
cp hopper.scn edited.scn
eval "\"\$program\" write $("$program" read hopper.scn) --into hopper.scn" 2>"$scratch/err"
cmp -s edited.scn hopper.scn || fail "writing back with nothing changed changed the file"
cmp -s before.scn hopper.scn.bak || fail "writing back with nothing changed replaced the backup"
grep -q "nothing was written" "$scratch/err" || fail "writing back with nothing changed said $(cat "$scratch/err")"

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "what read prints, write takes back"
