#!/usr/bin/env bash
# Compiles the Windows resource with the cross tools and checks the compiled
# bytes: Windows reads the version strings as UTF-16 and the numeric version
# from the fixed record, so both are checked where Explorer finds them.
# Usage: check-windows-resource.sh <resource script> <source dir> <project version>
source "$(dirname "$0")/common.sh"
rc=$1 source_dir=$2 version=$3

res=$scratch/vardun-scenario.res
x86_64-w64-mingw32-windres --preprocessor=cpp -i "$rc" -O res -o "$res" \
    || fail "the resource does not compile"

hex() {
    od -An -tx1 -v | tr -d ' \n'
}
compiled=$(hex <"$res")

contains() {
    [[ $compiled == *"$1"* ]]
}

# A version string: its key, the padding to a 4-byte boundary, then its value,
# both NUL-terminated UTF-16LE.
utf16() {
    printf '%s\0' "$1" | iconv -f UTF-8 -t UTF-16LE | hex
}
for pair in \
    "FileDescription=Vardun v1.2 scenario code generator" \
    "FileVersion=$version" \
    "ProductVersion=$version" \
    "OriginalFilename=vardun-scenario.exe"; do
    key=$(utf16 "${pair%%=*}") value=$(utf16 "${pair#*=}")
    [[ $compiled =~ $key(0000)?$value ]] || fail "no version string $pair"
done

# The fixed record: its signature and layout version, then the file and the
# product version as two little-endian 32-bit halves each, a missing fourth
# number as 0.
le32() {
    local h
    h=$(printf '%08x' "$1")
    echo "${h:6:2}${h:4:2}${h:2:2}${h:0:2}"
}
IFS=. read -r major minor patch tweak <<<"$version"
packed=$(le32 $((major << 16 | minor)))$(le32 $((patch << 16 | ${tweak:-0})))
contains "bd04effe00000100$packed$packed" || fail "the fixed version record is not $version"

# Every image of the icon file goes into the resource unchanged.
ico=$source_dir/art/icon.ico
count=$(od -An -tu2 -j4 -N2 "$ico" | tr -d ' ')
[ "$count" -gt 0 ] || fail "icon.ico holds no image"
for ((i = 0; i < count; i++)); do
    read -r size offset < <(od -An -tu4 -j$((6 + 16 * i + 8)) -N8 "$ico")
    contains "$(od -An -tx1 -v -j"$offset" -N"$size" "$ico" | tr -d ' \n')" \
        || fail "image $i of icon.ico is not in the resource"
done
