#!/usr/bin/env bash
# Stages an install of the build and checks it as a desktop would read it:
# the desktop entry and the metadata validate and point at each other, at the
# program and at icons of the right sizes.
# Usage: check-install.sh <build dir> <project version>
source "$(dirname "$0")/common.sh"
build=$1 version=$2

DESTDIR="$scratch" cmake --install "$build" --prefix /usr >/dev/null
check_file_list "the install" "$build" "$(cd "$scratch" && find . -type f -printf '%P\n')"

desktop=$scratch/usr/share/applications/vardun-scenario.desktop
metainfo=$scratch/usr/share/metainfo/org.example.vardun_scenario.metainfo.xml
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
# Validating the tree also checks that the metadata's file name is its id and
# that the desktop entry it launches is there.
appstreamcli validate-tree --no-net "$scratch" || fail "the metainfo does not validate"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

desktop_key() {
    sed -n "s/^$1=//p" "$desktop"
}
exec_line=$(desktop_key Exec)
[ -x "$scratch/usr/bin/${exec_line%% *}" ] || fail "Exec does not name the installed program"
[ "$exec_line" = "${exec_line%% *} %f" ] || fail "Exec ($exec_line) does not hand the program the file opened"

# The type the desktop entry offers the program for is installed, and a
# desktop's MIME database gives it to *.scn over the other kind of file that
# ends so (shared-mime-info knows one: a game engine's scenes).
mime_type=$(desktop_key MimeType)
mime_type=${mime_type%;}
mkdir -p "$scratch/mime/packages"
cp /usr/share/mime/packages/*.xml "$scratch/usr/share/mime/packages/vardun-scenario.xml" "$scratch/mime/packages/"
update-mime-database "$scratch/mime" || fail "update-mime-database does not read the MIME type"
[ "$(sort -t: -k1,1nr "$scratch/mime/globs2" | grep -m 1 ':\*\.scn$' | cut -d: -f2)" = "$mime_type" ] \
    || fail "*.scn is not first of all $mime_type: $(grep ':\*\.scn$' "$scratch/mime/globs2")"
grep -q "^$mime_type text/plain\$" "$scratch/mime/subclasses" || fail "$mime_type is not a kind of text/plain"
[ "$(desktop_key Icon)" = vardun-scenario ] || fail "Icon does not name the installed icons"
for size in 48 256; do
    icon=$scratch/usr/share/icons/hicolor/${size}x${size}/apps/vardun-scenario.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size," \
        || fail "the ${size}x${size} icon is $(file -b "$icon")"
done

# The manual page: man finds its name line, groff reads it without a warning,
# and the options of write came over from --help.
page=$scratch/usr/share/man/man1/vardun-scenario.1.gz
lexgrog "$page" | grep -qF '"vardun-scenario - write scenario text' || fail "man finds no name line in the manual page"
warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
zcat "$page" | grep -qF -- '\-\-slot2' || fail "the manual page lacks the options of write"

bash -n "$scratch/usr/share/bash-completion/completions/vardun-scenario" || fail "the completion script does not parse"

# A search path baked into the program would let files beside it shadow the
# distribution's libraries.
if readelf -d "$scratch/usr/bin/vardun-scenario" | grep -qE 'RPATH|RUNPATH'; then
    fail "the installed program carries a library search path"
fi
