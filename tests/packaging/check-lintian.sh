#!/usr/bin/env bash
# Packs the already built program into a .deb and holds it to Debian's own
# checker: no error, no warning, not even a note. Only the missing manual page
# is let through while the build makes none.
# Usage: check-lintian.sh <build dir>
source "$(dirname "$0")/common.sh"
build=$1

deb=$(make_deb "$build")
tolerated=()
[ -f "$build/vardun-scenario.1" ] || tolerated=(--suppress-tags no-manual-page)
lintian --fail-on error,warning,info --display-info "${tolerated[@]}" "$deb" \
    || fail "lintian finds fault with the package"
