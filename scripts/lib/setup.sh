# Shared by the scripts in scripts/: installs the Debian packages a command
# needs, so that each command works on a fresh Debian or Ubuntu machine.

# What building the program needs.
# help2man writes the manual page from the program's --help.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libfontconfig-dev fonts-liberation help2man)

# What the Windows build needs: the MinGW-w64 compiler and the build
# machine's Qt tools; Qt for Windows itself comes from scripts/windows-qt.
WINDOWS_PACKAGES=(binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    qt6-base-dev-tools xz-utils)

# What the whole test suite needs besides. The fonts are the system's that the
# window tests draw names in Chinese, Japanese, Hebrew, Arabic, Devanagari and
# emoji with; the Windows cross build takes the MinGW compiler, GoogleTest's
# sources to build for it and wine to run it.
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev locales
    clang libclang-rt-dev clang-tidy clang-format-14
    xvfb xauth xdotool xclip x11-utils valgrind
    fonts-dejavu-core fonts-noto-cjk fonts-lohit-deva
    desktop-file-utils shared-mime-info appstream dpkg-dev file lintian python3-debian groff-base man-db
    "${WINDOWS_PACKAGES[@]}" googletest wine64 unzip)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Installs those of the given packages that are missing; asks apt only then.
install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# Makes a locale available (the tests check the text under a decimal-comma locale).
ensure_locale() {
    local name=$1
    if ! locale -a 2>/dev/null | grep -qix "${name/UTF-8/utf8}"; then
        as_root localedef -i "${name%%.*}" -f UTF-8 "$name"
    fi
}

# The newest of the versioned commands NAME-NN on the path, or NAME itself when
# there is none: the unversioned name may point at an older one.
newest_installed() {
    local name=$1 newest
    newest=$(compgen -c "$name-" | grep -xE "${name//+/\\+}-[0-9]+" | sort -uV | tail -n 1)
    echo "${newest:-$name}"
}
