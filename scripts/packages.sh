# Installs the Debian packages a command needs, and only those that are missing.
# Usage (sourced): need_packages PACKAGE...
need_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >&2
}

# What building the program needs (python3: the .deb's Installed-Size, packaging/deb_installed_size.py;
# libmpfr-dev: the extended format in software, on processors without the x87's and in the
# software build that ./test runs beside the hardware one).
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev fonts-liberation python3 libmpfr-dev)
# The documents' link check (scripts/doc_links.py): Python's CommonMark reader.
DOCS_PACKAGES=(python3 python3-markdown-it)
# What the tests add: GoogleTest, and a virtual display with its tools for the real-window tests.
TEST_PACKAGES=(libgtest-dev libgmock-dev xvfb xdotool x11-utils xauth)
# What the screenshots of ./run without a display add.
SCREENSHOT_PACKAGES=(xvfb xdotool x11-utils imagemagick)
# What the benchmarks, the fuzz targets and the package checks add (filled in as they come).
BENCH_PACKAGES=(libbenchmark-dev xvfb x11-utils libx11-dev libxdamage-dev libxtst-dev)
# The other desktop calculators that bench/startup --peers times beside calcdesk; only it installs them.
BENCH_PEER_PACKAGES=(galculator speedcrunch)
# The fuzz targets are built with the release's own clang, the version its `clang` package depends
# on (14 on Debian 12, 19 on Debian 13): choose_fuzz_clang sets FUZZ_CLANG_VERSION and
# FUZZ_PACKAGES, that clang with its sanitizer runtimes and its llvm (the symbolizer).
choose_fuzz_clang() {
    local depends='s/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p'
    FUZZ_CLANG_VERSION=$(apt-cache depends clang 2>/dev/null | sed -n "$depends" | head -n 1)
    if [ -z "$FUZZ_CLANG_VERSION" ]; then
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        "${sudo[@]}" apt-get update -qq
        FUZZ_CLANG_VERSION=$(apt-cache depends clang 2>/dev/null | sed -n "$depends" | head -n 1)
    fi
    if [ -z "$FUZZ_CLANG_VERSION" ]; then
        echo "No clang-N package that this release's clang depends on" >&2
        return 1
    fi
    local v=$FUZZ_CLANG_VERSION
    FUZZ_PACKAGES=("clang-$v" "libclang-rt-$v-dev" "llvm-$v")
}
PACKAGING_PACKAGES=(dpkg-dev file librsvg2-bin imagemagick desktop-file-utils appstream-util appstream xvfb xdotool x11-utils xauth)
# The screen-reader tests: a private session bus, the accessibility bus, its Python client, Orca.
ACCESSIBILITY_PACKAGES=(dbus dbus-x11 at-spi2-core python3-pyatspi orca)
# The Wayland test: a headless compositor and the toolkit's Wayland plugin; a private D-Bus bus and
# GLib's Python binding, which press the "Error" box's OK there (the compositor has no keyboard).
WAYLAND_PACKAGES=(weston qt6-wayland dbus-daemon python3-gi)
# The package's lint and its manual pages; dpkg-dev's dpkg-parsechangelog reads the changelog.
LINT_PACKAGES=(lintian groff-base man-db dpkg-dev)
# scripts/debian_root.sh: debootstrap makes the other release's root; unshare and chroot
# (util-linux, coreutils) run the tests in it.
DEBIAN_ROOT_PACKAGES=(debootstrap util-linux coreutils)
# scripts/reproducible.sh: diffoscope shows where two builds differ.
REPRODUCIBLE_PACKAGES=(git diffoscope-minimal)
# scripts/reproducible.sh: reprotest with what its variations use (disorderfs for the order of
# folders, faketime for the time, locales-all for the locales it builds in).
REPROTEST_PACKAGES=(reprotest disorderfs faketime locales-all)
# The Windows build: MinGW-w64, and what building Debian's Qt source for Windows takes (the build
# machine's Qt gives moc, rcc and uic; apt-get source needs dpkg-dev).
WINDOWS_BUILD_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 qt6-base-dev qt6-base-dev-tools libgtest-dev dpkg-dev perl xz-utils)
# Its tests: Wine (64-bit) with its own fonts, on a virtual display; xclip reads its clipboard;
# openssl makes the signing test's certificate.
WINDOWS_TEST_PACKAGES=(wine wine64 fonts-wine fonts-liberation xvfb xdotool x11-utils xauth imagemagick
    xclip openssl)
# The Windows packages: the program's icon (icotool), the installer (makensis), the zip (python3)
# and the Authenticode signature (osslsigncode).
WINDOWS_PACKAGE_PACKAGES=(icoutils nsis python3 osslsigncode)
# The 64-bit ARM stage (scripts/arm64_test.sh). On this machine: QEMU's user mode registered with
# binfmt_misc, which runs arm64 programs, and debootstrap for the two Debian 12 roots.
ARM64_HOST_PACKAGES=(qemu-user-static binfmt-support debootstrap util-linux coreutils)
# In the amd64 root of the cross build: the cross compiler, the build machine's own compiler and Qt
# (the host tools, Qt's moc, rcc and uic, and the x86-64 side of the differential run and the
# benchmark), QEMU for the tests, and what the tests and the package checks use (git: the
# package's date from the commit).
ARM64_CROSS_PACKAGES=(g++-aarch64-linux-gnu qemu-user-static "${BUILD_PACKAGES[@]}" dpkg-dev
    libbenchmark-dev "${TEST_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}" "${LINT_PACKAGES[@]}"
    "${ACCESSIBILITY_PACKAGES[@]}" weston dbus-daemon python3-gi git)
# And Debian's arm64 libraries beside them, through multiarch (dpkg --add-architecture arm64).
ARM64_TARGET_PACKAGES=(qt6-base-dev:arm64 libgl-dev:arm64 libmpfr-dev:arm64 libgtest-dev:arm64
    libgmock-dev:arm64 libbenchmark-dev:arm64 libx11-dev:arm64 libxdamage-dev:arm64
    libxtst-dev:arm64 qt6-wayland:arm64)
# In the arm64 root where the package is installed: a virtual display and its tools.
ARM64_INSTALL_PACKAGES=(xvfb xdotool x11-utils xauth)
