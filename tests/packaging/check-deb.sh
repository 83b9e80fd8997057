#!/usr/bin/env bash
# Packs the already built program into a .deb and checks what apt will see:
# the files, the version and the run-time libraries it depends on.
# Usage: check-deb.sh <build dir> <project version>
source "$(dirname "$0")/common.sh"
build=$1 version=$2

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >/dev/null
debs=("$scratch"/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

# dpkg-deb lists the folders too; compare the regular files only.
check_file_list "the package" "$(dpkg-deb -c "$deb" | awk '/^-/ { sub(/^\.\//, "", $NF); print $NF }')"

[ "$(dpkg-deb -f "$deb" Package)" = vardun-scenario ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libc6; do
    grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library"
done
