#!/usr/bin/env bash
# read and write joined as --help tells a user to join them:
#   eval "vardun-scenario write $(vardun-scenario read FILE) --into FILE"
# Each row is a fixture, one of its craft, and what writing back what read
# printed does to the file:
#   same       not a byte changes: the craft's blocks are as write writes them
#   completed  write adds the lines the blocks lacked; a second round changes
#              nothing more, and read prints the same options before and after
#              (but for a position the file holds in a form no option gives:
#              read prints none for it, and the write gives the craft the
#              default position until the save keeps the file's own)
# Craft with anything the options cannot give are left out: writing them back
# loses it, as read says.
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

# The options read prints for craft $2 of file $1; it must name nothing lost.
options_of() {
    local options
    options=$("$program" read "$1" --vessel "$2" 2>"$scratch/err") || fail "read $1 --vessel $2: $(cat "$scratch/err")"
    # Warnings of what would stop the simulator's load are no loss; a line that names one ends so.
    ! grep -q ', which no option of write gives$' "$scratch/err" \
        || fail "read $1 --vessel $2 names what it cannot give: $(cat "$scratch/err")"
    echo "$options"
}

# The file that writing back craft $2 of file $1 would give, on standard output.
round() {
    local options
    options=$(options_of "$1" "$2")
    eval "\"\$program\" write $options --dry-run --into \"\$1\""
}

rows=$(cat <<'ROWS'
craft-grows.in.scn|Kestrel|completed
craft-grows.out.scn|Kestrel|same
crlf-replace.in.scn|Kestrel|completed
crlf-replace.out.scn|Kestrel|same
empty-section.out.scn|Kestrel|same
end-of-file.in.scn|Kestrel|completed
end-of-file.out.scn|Kestrel|same
hand-written.in.scn|Émile|completed
hand-written.out.scn|Émile|same
lf-new-craft.out.scn|Kestrel|same
module-changes-slot.in.scn|Kestrel|completed
module-changes-slot.out.scn|Kestrel|same
names-taken.out.scn|Kestrel|same
quicksave.out.scn|Kestrel|same
refuse-free-module.scn|Kestrel|completed
two-vardun.in.scn|Kestrel|completed
two-vardun.in.scn|Heron|completed
two-vardun.out.scn|Kestrel|completed
two-vardun.out.scn|Heron|same
ROWS
)

while IFS='|' read -r fixture craft expected; do
    file=$fixtures/$fixture
    round "$file" "$craft" >"$scratch/once.scn" || fail "$fixture $craft: write refused"
    case $expected in
    same)
        cmp -s "$file" "$scratch/once.scn" || fail "$fixture $craft: writing back what read printed changed the file"
        ;;
    completed)
        ! cmp -s "$file" "$scratch/once.scn" || fail "$fixture $craft: nothing was added; the row should say same"
        round "$scratch/once.scn" "$craft" >"$scratch/twice.scn" || fail "$fixture $craft: second write refused"
        cmp -s "$scratch/once.scn" "$scratch/twice.scn" || fail "$fixture $craft: a second round changed the file"
        before=$(options_of "$file" "$craft")
        after=$(options_of "$scratch/once.scn" "$craft")
        if ! grep -qE -- '--(pad|site|altitude) ' <<<"$before"; then
            after=$(sed -E 's/ --(pad|site|heading|altitude) [^ ]+//g' <<<"$after")
        fi
        [ "$before" = "$after" ] || fail "$fixture $craft: read prints other options once written back"
        ;;
    esac
done <<<"$rows"

# Every fixture whose one craft reads without loss has its row.
for file in "$fixtures"/*.scn; do
    fixture=${file##*/}
    if "$program" read "$file" >/dev/null 2>"$scratch/err" && [ ! -s "$scratch/err" ]; then
        grep -q "^$fixture|" <<<"$rows" || fail "$fixture reads without loss but has no row"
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

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "what read prints, write takes back"
