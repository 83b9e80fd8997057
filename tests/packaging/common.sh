# Shared by the packaging checks: strict shell, a scratch folder that is
# removed on exit, and what a user's machine receives.
set -euo pipefail

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Every file the program brings, relative to the root of the machine. Nothing
# else may come along (no static libraries, no headers, no test programs).
# The manual page comes along once the build in the given folder makes one.
expected_files() {
    local build=$1
    printf '%s\n' \
        usr/bin/vardun-scenario \
        usr/share/applications/vardun-scenario.desktop \
        usr/share/bash-completion/completions/vardun-scenario \
        usr/share/doc/vardun-scenario/changelog.Debian.gz \
        usr/share/doc/vardun-scenario/copyright \
        usr/share/icons/hicolor/256x256/apps/vardun-scenario.png \
        usr/share/icons/hicolor/48x48/apps/vardun-scenario.png \
        usr/share/man/man1/vardun-scenario.1.gz \
        usr/share/metainfo/org.example.vardun_scenario.metainfo.xml \
        usr/share/mime/packages/vardun-scenario.xml
    if [ -f "$build/vardun-scenario.1" ]; then
        echo usr/share/man/man1/vardun-scenario.1.gz
    fi
}

# Packs the build in the given folder into a .deb in the scratch folder and
# prints its path.
make_deb() {
    local build=$1 debs
    cpack --config "$build/CPackConfig.cmake" -B "$scratch" >/dev/null
    debs=("$scratch"/*.deb)
    [ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
    echo "${debs[0]}"
}

# Fails with a diff when the listed files (one a line) differ from those the
# build in the given folder should bring.
check_file_list() {
    local what=$1 build=$2 listed=$3
    if ! diff -u <(expected_files "$build" | sort) <(sort <<<"$listed"); then
        fail "$what holds other files than expected (- missing, + extra)"
    fi
}
