#!/usr/bin/env bash
# The bash completion as a user meets it: each row is a command line typed so
# far (the cursor at its end) and the words Tab offers. Then every option and
# word it offers is one the program takes, and it offers every option that
# `write --help` lists.
# Usage: completion_test.sh <completion script> <program>
set -euo pipefail
script=$1 program=$2
source "$script"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Completes the typed line as bash would: split at blanks, and at an equals
# sign as COMP_WORDBREAKS does (the sign is then a word of its own); a
# trailing blank starts a new word.
offered() {
    local line=$1
    read -ra COMP_WORDS <<<"${line//=/ = }"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _vardun_scenario
    echo "${COMPREPLY[*]}"
}

while IFS='|' read -r line expected; do
    [ -n "$line" ] || continue
    got=$(offered "$line")
    [ "$got" = "$expected" ] || fail "'$line' offers '$got', not '$expected'"
done <<'ROWS'
vardun-scenario |write --help --version
vardun-scenario w|write
vardun-scenario --v|--version
vardun-scenario write |--name --status --pods --radiator --fuel --slot1 --slot2 --help
vardun-scenario write --s|--status --slot1 --slot2
vardun-scenario write --radiator --f|--fuel
vardun-scenario write --status |landed orbiting
vardun-scenario write --status o|orbiting
vardun-scenario write --status=|landed orbiting
vardun-scenario write --status=l|landed
vardun-scenario write --pods |forward hover retro
vardun-scenario write --slot1 |empty tank passengers vip cargo
vardun-scenario write --slot2 p|passengers
vardun-scenario write --fuel |
vardun-scenario write --name |
vardun-scenario write --fuel 37 --r|--radiator
vardun-scenario frob |
ROWS

# What it offers, the program takes.
options=$(offered "vardun-scenario write ")
for option in $options; do
    words=""
    case $option in
    --name | --fuel) continue ;;
    --radiator | --help) ;;
    *) words=$(offered "vardun-scenario write $option ") ;;
    esac
    for word in ${words:-""}; do
        "$program" write "$option" ${word:+"$word"} >/dev/null 2>&1 || fail "the program refuses '$option $word'"
    done
done

# What the program takes, it offers.
listed=$("$program" write --help | grep -oE '^  (-h, )?--[a-z0-9]+' | sed 's/^ *\(-h, \)\?//' | sort | tr '\n' ' ')
[ "$listed" = "$(tr ' ' '\n' <<<"$options" | sort | tr '\n' ' ')" ] \
    || fail "write --help lists '$listed', the completion offers '$options'"

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "the completion offers what the program takes"
