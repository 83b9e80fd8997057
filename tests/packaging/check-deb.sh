#!/usr/bin/env bash
# Packs the already built program into a .deb and checks what apt will see:
# the files, the version and the run-time libraries it depends on; then what
# Debian asks of every package's documents: the copyright file is
# machine-readable, and the changelog lists every release.
# Usage: check-deb.sh <build dir> <source dir> <project version>
source "$(dirname "$0")/common.sh"
build=$1 source_dir=$2 version=$3

deb=$(make_deb "$build")

# dpkg-deb lists the folders too; compare the regular files only.
check_file_list "the package" "$build" "$(dpkg-deb -c "$deb" | awk '/^-/ { sub(/^\.\//, "", $NF); print $NF }')"

# The first Debian build of the version.
[ "$(dpkg-deb -f "$deb" Package)" = vardun-scenario ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "package version is not $version-1"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libc6; do
    grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library"
done

contents=$scratch/contents
dpkg-deb -x "$deb" "$contents"
doc=$contents/usr/share/doc/vardun-scenario

# Read the way Debian's tools read it; the program's own licence is LICENSE's.
/usr/bin/python3 - "$doc/copyright" "$source_dir/LICENSE" <<'PYTHON' || fail "the copyright file"
import sys
from debian.copyright import Copyright

with open(sys.argv[1], encoding="utf-8") as f:
    copyright = Copyright(f, strict=True)
program = copyright.find_files_paragraph("scenario/ScenarioWriter.cpp")
assert program.license.synopsis == "MIT", program.license.synopsis
licenses = {p.license.synopsis: p.license.text for p in copyright.all_license_paragraphs()}
with open(sys.argv[2], encoding="utf-8") as f:
    license_file = f.read()
permission = license_file[license_file.index("Permission is hereby granted"):]
assert licenses["MIT"].split() == permission.split(), "the MIT text differs from LICENSE"
PYTHON

# One entry for every release in CHANGELOG.md, newest first, by the same names.
zcat "$doc/changelog.Debian.gz" >"$scratch/changelog" || fail "changelog.Debian.gz does not decompress"
entries=$(dpkg-parsechangelog -l "$scratch/changelog" --all --format rfc822 | sed -n 's/^Version: //p')
releases=$(sed -nE 's/^## ([0-9][^ ]*) - ([0-9]{4}-[0-9]{2}-[0-9]{2})$/\1-1/p' "$source_dir/CHANGELOG.md")
[ "$entries" = "$releases" ] || fail "the Debian changelog has $(echo $entries), CHANGELOG.md $(echo $releases)"
[ "$(head -n 1 <<<"$entries")" = "$version-1" ] || fail "the Debian changelog does not start at $version-1"
