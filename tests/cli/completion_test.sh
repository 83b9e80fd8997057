#!/usr/bin/env bash
# The bash completion as a user meets it: each row is a command line typed so
# far (the cursor at its end) and the words Tab offers, typed in a folder that
# holds craft.scn, mission.scn and a folder missions. Then every option and
# word it offers is one the program takes, and it offers every option that
# `write --help`, `read --help` and `check --help` list.
# Usage: completion_test.sh <completion script> <program>
set -euo pipefail
script=$1 program=$2
source "$script"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
"$program" write --new craft.scn
touch mission.scn
mkdir missions

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Completes the typed line as bash would: split at blanks, and at an equals
# sign as COMP_WORDBREAKS does (the sign is then a word of its own); a
# trailing blank starts a new word. Bash sorts what it shows, so the words
# come sorted.
offered() {
    local line=$1
    read -ra COMP_WORDS <<<"${line//=/ = }"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _vardun_scenario
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' '
}

while IFS='|' read -r line expected; do
    [ -n "$line" ] || continue
    got=$(offered "$line")
    [ "$got" = "$expected" ] || fail "'$line' offers '$got', not '$expected'"
done <<'ROWS'
vardun-scenario |--help --version check read write
vardun-scenario w|write
vardun-scenario r|read
vardun-scenario c|check
vardun-scenario --v|--version
vardun-scenario write |--altitude --diff --dry-run --fuel --heading --help --into --name --new --no-radiator --pad --pods --radiator --site --slot1 --slot2 --status
vardun-scenario write --s|--site --slot1 --slot2 --status
vardun-scenario write --n|--name --new --no-radiator
vardun-scenario write --radiator --f|--fuel
vardun-scenario write --status |landed orbiting
vardun-scenario write --status o|orbiting
vardun-scenario write --status=|landed orbiting
vardun-scenario write --status=l|landed
vardun-scenario write --pods |forward hover retro
vardun-scenario write --slot1 |cargo empty passengers tank vip
vardun-scenario write --slot2 p|passengers
vardun-scenario write --fuel |
vardun-scenario write --pad |1 2 3 4 5 6 auto
vardun-scenario write --pad=a|auto
vardun-scenario write --status landed --p|--pad --pods
vardun-scenario write --site |
vardun-scenario write --heading |
vardun-scenario write --altitude |
vardun-scenario write --h|--heading --help
vardun-scenario write --name |
vardun-scenario write --fuel 37 --r|--radiator
vardun-scenario write --into |craft.scn mission.scn missions
vardun-scenario write --into m|mission.scn missions
vardun-scenario write --new=c|craft.scn
vardun-scenario write --dry-run --new missions/|
vardun-scenario write --into craft.scn --d|--diff --dry-run
vardun-scenario write --into craft.scn --di|--diff
vardun-scenario read |craft.scn mission.scn missions
vardun-scenario read c|craft.scn
vardun-scenario read -|--help --vessel
vardun-scenario read craft.scn --|--help --vessel
vardun-scenario read craft.scn --vessel |
vardun-scenario read --vessel=|
vardun-scenario check |craft.scn mission.scn missions
vardun-scenario check craft.scn m|mission.scn missions
vardun-scenario check -|--format --help --ignore --notes --only --quiet
vardun-scenario check --ignore pad|pad-taken
vardun-scenario check --only=no-c|no-class no-craft-section
vardun-scenario check craft.scn --q|--quiet
vardun-scenario check --format |json text
vardun-scenario check --format=j|json
vardun-scenario check --quiet --format text |craft.scn mission.scn missions
vardun-scenario frob |
ROWS

# What it offers, the program takes: each option with every word offered
# after it; the file options as dry runs, which write nothing.
takes() {
    "$program" "$@" >/dev/null 2>&1 || fail "the program refuses '$*'"
}
options=$(offered "vardun-scenario write ")
for option in $options; do
    case $option in
    --name | --fuel) ;;
    --radiator | --no-radiator | --help) takes write "$option" ;;
    --into) takes write --dry-run --into "$(offered "vardun-scenario write --into c")" ;;
    --new | --dry-run) takes write --dry-run --new new.scn ;;
    --diff) takes write --diff --new new.scn ;;
    *)
        for word in $(offered "vardun-scenario write $option "); do
            takes write "$option" "$word"
        done
        ;;
    esac
done
takes read "$(offered "vardun-scenario read c")"
takes read --help
for word in $(offered "vardun-scenario check --format "); do
    takes check --quiet --format "$word" "$(offered "vardun-scenario check c")"
done
takes check --help
for word in $(offered "vardun-scenario check --ignore "); do
    takes check --notes --only "$word" --ignore "$word" "$(offered "vardun-scenario check c")"
done
[ "$(ls)" = "$(printf '%s\n' craft.scn mission.scn missions)" ] || fail "a dry run left files behind: $(ls)"

# What the program takes, it offers.
for command in write read check; do
    listed=$("$program" $command --help | grep -oE '^  (-h, )?--[a-z0-9-]+' | sed 's/^ *\(-h, \)\?//' | LC_ALL=C sort \
        | paste -sd ' ')
    offers=$(offered "vardun-scenario $command -")
    [ "$listed" = "$offers" ] || fail "$command --help lists '$listed', the completion offers '$offers'"
done

# Every code check --help lists, and no other, is offered after --ignore and --only.
listed=$("$program" check --help | sed -n '/^Codes of findings:/,$p' | grep -oE '^  [a-z-]+' | sed 's/^ *//' \
    | LC_ALL=C sort | paste -sd ' ')
for option in --ignore --only; do
    offers=$(offered "vardun-scenario check $option ")
    [ "$listed" = "$offers" ] || fail "check --help lists the codes '$listed', the completion offers '$offers'"
done

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "the completion offers what the program takes"
