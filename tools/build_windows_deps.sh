#!/usr/bin/env bash
# Builds the libraries that the Windows program links statically, with
# Debian's MinGW-w64 cross compiler for 32-bit Windows (i686, the word size of
# the products, posix thread model): libpng, libjpeg-turbo and wxWidgets (MSW
# port) from Debian's own source packages, GoogleTest from /usr/src/googletest.
#
# Each library is installed into a folder of its own in the cache (outside the
# work tree), named after its version and a hash of the compiler and of the
# options it is built with, so only the first run on a machine builds it.
# The source packages come through a private apt configuration kept in the
# cache: the machine's own apt sources and lists are never changed
# (tools/windows_cache.sh).
#
# Prints the install folders, separated by ';', for the toolchain's
# QV_MSW_PREFIXES. Progress goes to stderr, each build's output to a log in
# the cache.
set -euo pipefail


say() { echo "build_windows_deps: $*" >&2; }

# shellcheck source=tools/windows_cache.sh
. "$(dirname "$0")/windows_cache.sh"

# --- the libraries -----------------------------------------------------------

png_options=(--host="$host" --disable-shared --enable-static CC="$cc" CFLAGS=-O2)
build_png() {
  unpack_source libpng1.6 src
  cd src
  ./configure --prefix="$1" "${png_options[@]}"
  make -j"$jobs"
  make install
}

jpeg_options=(-DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF)
build_jpeg() {
  unpack_source libjpeg-turbo src
  cmake -S src -B build "${cmake_cross[@]}" "${jpeg_options[@]}" -DCMAKE_INSTALL_PREFIX="$1"
  cmake --build build -j"$jobs"
  cmake --install build
}

# Static MSW port with only what the program and its tests use; image
# handlers on the system forms of zlib (Debian's MinGW package), libpng and
# libjpeg built above. Some options need others: --disable-calendar needs
# --disable-treelist, --disable-dataviewctrl needs --disable-datepick.
wx_options=(
  --host="$host" --with-msw --disable-shared --enable-unicode --disable-tests
  --with-zlib=sys --with-libpng=sys --with-libjpeg=sys
  --without-libtiff --without-expat --without-liblzma --without-nanosvg
  --without-opengl --without-libcurl --without-regex
  --disable-xrc --disable-html --disable-htmlhelp --disable-webview
  --disable-mediactrl --disable-stc --disable-richtext --disable-aui --disable-propgrid
  --disable-ribbon --disable-sound --disable-secretstore --disable-webrequest --disable-svg
  --disable-calendar --disable-treelist --disable-dataviewctrl --disable-datepick
  --disable-grid --disable-help --disable-mshtmlhelp --disable-printarch
  --disable-postscript --disable-richtooltip --disable-animatectrl --disable-addremovectrl
  --disable-timepick --disable-editablebox --disable-hyperlink --disable-odcombobox
  --disable-bmpcombobox --disable-treebook --disable-toolbook --disable-listbook
  --disable-choicebook --disable-notifmsg --disable-splash --disable-wizarddlg
  --disable-joystick --disable-fswatcher --disable-protocol --disable-url --disable-fs_inet
  --disable-sockets --disable-ipc
  CC="$cc" CXX="$cxx" CFLAGS=-O2 CXXFLAGS=-O2
)
build_wx() {
  unpack_source wxwidgets3.2 src
  cd src
  ./configure --prefix="$1" "${wx_options[@]}" \
    CPPFLAGS="-I$png_prefix/include -I$jpeg_prefix/include" \
    LDFLAGS="-L$png_prefix/lib -L$jpeg_prefix/lib" \
    PKG_CONFIG_LIBDIR="$png_prefix/lib/pkgconfig:$jpeg_prefix/lib/pkgconfig" PKG_CONFIG_PATH=
  make -j"$jobs"
  make install
}

gtest_options=(-DBUILD_GMOCK=ON -DINSTALL_GTEST=ON)
build_gtest() {
  cmake -S /usr/src/googletest -B build "${cmake_cross[@]}" "${gtest_options[@]}" \
    -DCMAKE_INSTALL_PREFIX="$1"
  cmake --build build -j"$jobs"
  cmake --install build
}

# Two runs at once (two builds of the tree, or a test run beside a build)
# would build the same folders over each other: the second waits for the
# first, then finds them built.
exec 8>"$cache/build_windows_deps.lock"
flock 8

prepare_apt
png_prefix=$(cache_folder libpng "$(fetch_source libpng1.6)" "${png_options[@]}")
jpeg_prefix=$(cache_folder libjpeg-turbo "$(fetch_source libjpeg-turbo)" "${jpeg_options[@]}")
wx_prefix=$(cache_folder wxwidgets "$(fetch_source wxwidgets3.2)" "${wx_options[@]}" \
  "$png_prefix" "$jpeg_prefix")
gtest_prefix=$(cache_folder googletest "$(dpkg-query -W -f='${Version}' googletest)" \
  "${gtest_options[@]}")

build_once build_png "$png_prefix"
build_once build_jpeg "$jpeg_prefix"
build_once build_wx "$wx_prefix"
build_once build_gtest "$gtest_prefix"

echo "$png_prefix;$jpeg_prefix;$wx_prefix;$gtest_prefix"
