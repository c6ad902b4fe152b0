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
# cache: the machine's own apt sources and lists are never changed.
#
# Prints the install folders, separated by ';', for the toolchain's
# QV_MSW_PREFIXES. Progress goes to stderr, each build's output to a log in
# the cache.
set -euo pipefail

cache=${QV_MSW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/importa_da_olmero_a_varesko/msw}
jobs=${QV_MSW_JOBS:-$(nproc)}
host=i686-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix
compiler_version=$($cxx --version | head -n1)

mkdir -p "$cache/logs"

say() { echo "build_windows_deps: $*" >&2; }

# --- Debian source packages, through a private apt configuration -----------

apt_dir=$cache/apt
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root"
)

# deb-src lines for the Debian archives that the machine already uses, read
# from its deb822 sources (Debian 12's form) and its one-line sources.
existing_files() {
  local file
  for file in "$@"; do
    if [ -f "$file" ]; then cat "$file"; fi
  done
}

write_source_list() {
  {
    existing_files /etc/apt/sources.list.d/*.sources | awk '
      BEGIN { RS = ""; FS = "\n" }
      {
        deb = 0; uris = ""; suites = ""; comps = ""; signed = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/ && $i ~ /[ \t:]deb([ \t]|$)/) deb = 1
          if ($i ~ /^URIs:/) { uris = $i; sub(/^URIs:[ \t]*/, "", uris) }
          if ($i ~ /^Suites:/) { suites = $i; sub(/^Suites:[ \t]*/, "", suites) }
          if ($i ~ /^Components:/) { comps = $i; sub(/^Components:[ \t]*/, "", comps) }
          if ($i ~ /^Signed-By:/) { signed = $i; sub(/^Signed-By:[ \t]*/, "", signed) }
        }
        if (!deb || uris !~ /debian/) next
        option = signed == "" ? "" : "[signed-by=" signed "] "
        n = split(uris, u, " "); m = split(suites, s, " ")
        for (a = 1; a <= n; a++)
          for (b = 1; b <= m; b++) print "deb-src " option u[a] " " s[b] " " comps
      }'
    existing_files /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
      awk '$1 == "deb" && /debian/ { $1 = "deb-src"; print }'
  } >"$apt_dir/sources.list"
}

prepare_apt() {
  [ -f "$apt_dir/lists/.complete" ] && return
  say "reading Debian's source package lists"
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  write_source_list
  apt-get "${apt_options[@]}" -qq update >&2
  touch "$apt_dir/lists/.complete"
}

# Versions of a source package known to the private lists, newest first.
source_versions() {
  apt-cache "${apt_options[@]}" showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -Vru
}

# Downloads a source package once into the cache and prints its version. A
# mirror that lacks the newest upload's files is met by taking the next one.
fetch_source() {
  local package=$1 folder=$apt_dir/source/$1 version
  if [ ! -f "$folder/version" ]; then
    rm -rf "$folder"
    mkdir -p "$folder"
    for version in $(source_versions "$package"); do
      if (cd "$folder" && apt-get "${apt_options[@]}" -qq source --download-only \
        "$package=$version" >/dev/null 2>&1); then
        echo "$version" >"$folder/version"
        break
      fi
      rm -f "$folder"/*
      say "$package $version could not be downloaded, trying an older version"
    done
  fi
  [ -f "$folder/version" ] || { say "no version of $package could be downloaded"; return 1; }
  cat "$folder/version"
}

# Unpacks a downloaded source package, Debian's patches applied, into $2.
unpack_source() {
  dpkg-source --no-check -x "$apt_dir/source/$1"/*.dsc "$2" >/dev/null
}

# --- cache folders -----------------------------------------------------------

# Folder name: package, version and a hash of the compiler and the options.
cache_folder() {
  local name=$1 version=$2
  shift 2
  local hash
  hash=$(printf '%s\n' "$compiler_version" "$@" | sha256sum | cut -c1-12)
  # make takes a ':' in a path (a Debian epoch, "1:2.1.5-2") for a rule.
  echo "$cache/$name-${version//:/_}-$hash"
}

# Runs build function $1 for a folder $2 unless it is already complete. The
# function installs into $2; a build that stops half way is started afresh.
build_once() {
  local build=$1 prefix=$2
  if [ -f "$prefix/.complete" ]; then
    return
  fi
  local log
  log="$cache/logs/$(basename "$prefix").log"
  say "building $(basename "$prefix") (log: $log)"
  rm -rf "$prefix" "$prefix.work"
  mkdir -p "$prefix.work"
  # Not in a condition, where the shell would ignore errexit in the subshell.
  local status=0
  set +e
  (
    set -e
    cd "$prefix.work"
    "$build" "$prefix"
  ) >"$log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    say "failed: see $log"
    tail -n 30 "$log" >&2
    return 1
  fi
  rm -rf "$prefix.work"
  touch "$prefix/.complete"
}

cmake_cross=(
  -DCMAKE_SYSTEM_NAME=Windows
  -DCMAKE_SYSTEM_PROCESSOR=x86
  -DCMAKE_C_COMPILER="$cc"
  -DCMAKE_CXX_COMPILER="$cxx"
  -DCMAKE_RC_COMPILER="$host-windres"
  -DCMAKE_FIND_ROOT_PATH="/usr/$host"
  -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER
  -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY
  -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY
  -DCMAKE_BUILD_TYPE=Release
)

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
