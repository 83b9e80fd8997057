#!/usr/bin/env bash
# Packs the already built program into a .deb and holds it to Debian's own
# checker: no error and no warning. Of the notes, the hardening and stripping
# ones must not show either; the spelling check's guesses at string fragments
# the compiler split ("cenario") are only shown. Only the missing manual page
# is let through while the build makes none.
# Usage: check-lintian.sh <build dir>
source "$(dirname "$0")/common.sh"
build=$1

deb=$(make_deb "$build")
tolerated=()
[ -f "$build/vardun-scenario.1" ] || tolerated=(--suppress-tags no-manual-page)
report=$(lintian --fail-on error,warning --display-info "${tolerated[@]}" "$deb") \
    || { echo "$report"; fail "lintian finds fault with the package"; }
echo "$report"
if grep -E 'hardening-no-bindnow|binary-has-unneeded-section' <<<"$report"; then
    fail "the program is not linked or stripped as Debian asks"
fi
