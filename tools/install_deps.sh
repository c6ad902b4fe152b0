#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with; with
# --windows also those of the Windows cross build (tools/build_windows_deps.sh
# builds the libraries that Debian does not package for Windows).
# Idempotent and quiet when everything is already there; uses sudo when not root.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang-format
  libwxgtk3.2-dev
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils
  libgtest-dev libgmock-dev
  xvfb xauth xdotool x11-utils libx11-dev locales
)
windows=false
if [ "${1:-}" = "--windows" ]; then
  windows=true
  # The Windows program is 32-bit, as the products are: MinGW-w64's i686
  # compilers in the posix thread model (GCC 12's win32 model lacks
  # std::thread and std::mutex), and 32-bit wine, which Debian builds for its
  # i386 architecture only. dpkg-dev unpacks the source packages, googletest
  # has the sources of GoogleTest, icoutils reads the program's resources in
  # its tests.
  PACKAGES+=(g++-mingw-w64-i686-posix mingw-w64-tools wine32:i386 libz-mingw-w64-dev
    dpkg-dev googletest icoutils)
  # tools/build_windows_firebird.sh: the 32-bit compiler; m4 for a header of
  # Firebird's that its native step generates (its other native tools are
  # built with build-essential, gpre and isql-fb come with Firebird above);
  # ICU's tools, which package ICU's data for Windows.
  PACKAGES+=(g++-mingw-w64-i686-posix m4 icu-devtools)
fi

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

# wine32 is a package of the i386 architecture: dpkg must know it, and apt
# its package lists, before it can be installed.
if $windows && ! { dpkg --print-architecture; dpkg --print-foreign-architectures; } | grep -qx i386; then
  echo "Adding the i386 architecture (32-bit wine)"
  $SUDO dpkg --add-architecture i386
  $SUDO apt-get update -qq
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
