#!/usr/bin/env bash
# Makes the Windows zip from the build and checks what a user unpacks: one
# folder; the programs, the DLLs and plugins they load and nothing else of
# Qt; the licences; a README.txt with Windows line ends; and that every DLL a
# program or DLL in it imports is in the zip or part of Windows. Given wine
# and the picture checker, also that every picture of the window reads when
# run from the unpacked zip, with its DLLs and plugins alone.
# Usage: check-zip.sh <build dir> <project version> <Qt version> [<wine> <picture_check.exe>]
source "$(dirname "$0")/common.sh"
build=$1 version=$2 qt_version=$3 wine=${4:-} picture_check=${5:-}

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log" >&2; fail "cpack did not make the zip"; }
zip=$scratch/out/vardun-scenario-$version-windows-x64.zip
[ -f "$zip" ] || fail "no $zip"
unzip -q "$zip" -d "$scratch/unpacked"
[ "$(ls "$scratch/unpacked")" = "vardun-scenario-$version-windows-x64" ] || fail "the zip does not hold one top folder"
top=$scratch/unpacked/vardun-scenario-$version-windows-x64

# The binaries, exactly: a plugin too many is one the program never loads.
expected="imageformats/qjpeg.dll
libgcc_s_seh-1.dll
libstdc++-6.dll
libwinpthread-1.dll
platforms/qwindows.dll
Qt6Core.dll
Qt6Gui.dll
Qt6Widgets.dll
vardun-scenario.com
vardun-scenario.exe"
binaries=$(cd "$top" && find . -type f \( -name '*.dll' -o -name '*.exe' -o -name '*.com' \) | sed 's|^\./||' | LC_ALL=C sort -f)
[ "$binaries" = "$expected" ] || fail "the programs and DLLs are
$binaries
instead of
$expected"
for binary in $binaries; do
    if x86_64-w64-mingw32-objdump -h "$top/$binary" | grep -qE ' \.debug_'; then
        fail "$binary is not stripped"
    fi
done

for file in LICENSE.txt README.txt licenses/LGPL-3.0-only.txt licenses/GPL-3.0-only.txt licenses/Qt-NOTICE.txt; do
    [ -s "$top/$file" ] || fail "no $file"
done
cmp -s "$top/LICENSE.txt" "$(dirname "$0")/../../LICENSE" || fail "LICENSE.txt is not the project's licence"
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$top/licenses/LGPL-3.0-only.txt" || fail "no LGPL text"
grep -q "Version 3" "$top/licenses/LGPL-3.0-only.txt" || fail "the LGPL is not version 3"
grep -q "Qt $qt_version" "$top/licenses/Qt-NOTICE.txt" || fail "the notice does not name Qt $qt_version"
grep -q "qt6-base" "$top/licenses/Qt-NOTICE.txt" || fail "the notice does not say where Qt's source is"

# Every line of the README ends in CR LF, and it says what it promises.
lines=$(wc -l <"$top/README.txt")
crlf=$(grep -c $'\r$' "$top/README.txt")
[ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] || fail "README.txt has $crlf CR LF line ends in $lines lines"
for promise in "vardun-scenario.exe" "vardun-scenario write" "Open with" "HKEY_CURRENT_USER" "Delete this folder"; do
    grep -qF "$promise" "$top/README.txt" || fail "README.txt does not mention $promise"
done

# The DLLs that come with Windows itself which these binaries may import.
windows="advapi32.dll authz.dll comdlg32.dll d3d11.dll d3d9.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll imm32.dll
kernel32.dll mpr.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll setupapi.dll shell32.dll shlwapi.dll user32.dll
shcore.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll wtsapi32.dll"
in_zip=$(for binary in $binaries; do basename "$binary"; done | tr '[:upper:]' '[:lower:]')
for binary in $binaries; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$top/$binary" | sed -n 's/^\s*DLL Name: //p' | tr '[:upper:]' '[:lower:]'); do
        # api-ms-win-*: Windows's API sets, which it resolves to its own DLLs.
        if ! grep -qxF "$dll" <<<"$in_zip" && ! grep -qwF "$dll" <<<"$windows" && [[ $dll != api-ms-win-* ]]; then
            fail "$binary imports $dll, which is neither in the zip nor part of Windows"
        fi
    done
done
if [ -n "$wine" ]; then
    cp "$picture_check" "$top/"
    "$wine" "$top/$(basename "$picture_check")" >"$scratch/pictures.txt" 2>&1 \
        || fail "run from the unpacked zip, not every picture of the window reads: $(cat "$scratch/pictures.txt")"
fi
echo "the zip holds what it should: $(du -k "$zip" | cut -f 1) KiB"
