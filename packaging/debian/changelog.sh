#!/usr/bin/env bash
# Writes the package's changelog.Debian.gz from CHANGELOG.md, so that every
# change is written down once. Each release ("## VERSION - YYYY-MM-DD") becomes
# an entry, its "### Kind" groups the entry's items and their bullets the
# items' sub-items; a section without a date, such as Unreleased, is left out.
# Usage: changelog.sh <CHANGELOG.md> <package> <Debian revision> <maintainer> <output>
set -euo pipefail
markdown=$1 package=$2 revision=$3 maintainer=$4 output=$5

render() {
    local line release_date='' entries=0
    end_entry() {
        if [ -n "$release_date" ]; then
            printf '\n -- %s  %s\n' "$maintainer" "$(LC_ALL=C date -u -R -d "$release_date")"
        fi
    }
    while IFS= read -r line; do
        if [[ $line =~ ^##\ ([0-9][^ ]*)\ -\ ([0-9]{4}-[0-9]{2}-[0-9]{2})$ ]]; then
            end_entry
            if ((entries++)); then
                echo
            fi
            release_date=${BASH_REMATCH[2]}
            printf '%s (%s-%s) unstable; urgency=medium\n\n' "$package" "${BASH_REMATCH[1]}" "$revision"
        elif [[ $line == '## '* ]]; then
            end_entry
            release_date=''
        elif [ -z "$release_date" ]; then
            continue
        elif [[ $line =~ ^###\ (.+)$ ]]; then
            printf '  * %s:\n' "${BASH_REMATCH[1]}"
        elif [[ $line == '- '* || $line == '  '* ]]; then
            printf '    %s\n' "$line"
        fi
    done
    end_entry
}

render <"$markdown" | gzip -9n >"$output"
