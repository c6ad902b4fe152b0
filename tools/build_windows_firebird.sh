#!/usr/bin/env bash
# Builds Firebird 3.0 for 32-bit Windows (the word size of the products) with
# Debian's MinGW-w64 cross compiler, from Debian's source packages firebird3.0,
# icu and libtommath, as the embedded installation that a Varesko keeps beside
# Varesko.exe: fbclient.dll, plugins/engine12.dll, intl/fbintl.dll and its
# configuration, firebird.msg, firebird.conf, plugins.conf, ib_util.dll, ICU's
# DLLs, and isql.exe for the tests. It stands in, in the tests, for the engine of a
# Varesko installation; it is never shipped.
#
# As tools/build_windows_deps.sh does for wxWidgets: the source packages come
# through the private apt configuration of the cache (tools/windows_cache.sh),
# ICU and Firebird are installed into folders of their own in the cache, named
# after their versions and a hash of the compiler, the options and the changes
# to Firebird's tree (tools/firebird_windows/*.patch), so only the first run
# on a machine builds them; each build's output goes to a log in the cache.
# Runs at the same time wait for each other.
#
# The native step only generates sources: Firebird's parser (btyacc), its
# interface header (cloop), ids.h (m4), and the C++ of its embedded-SQL files
# (Debian's gpre, on a metadata database made by Debian's isql-fb); ICU's
# data is packaged with Debian's ICU tools.
#
# Prints the installation folder; progress goes to stderr.
set -euo pipefail

tools=$(cd "$(dirname "$0")" && pwd)

say() { echo "build_windows_firebird: $*" >&2; }

# shellcheck source=tools/windows_cache.sh
. "$tools/windows_cache.sh"

# The libraries that each DLL links statically: libgcc and libstdc++ by their
# options, winpthread through a folder where -lpthread finds its static form.
# The DLLs then need no MinGW DLL beside them.
static_link_flags() {
  mkdir -p "$1"
  cp "/usr/$host/lib/libwinpthread.a" "$1/libpthread.a"
  echo "-L$1 -static-libgcc -static-libstdc++ -Wl,--exclude-libs,ALL"
}

# --- ICU -------------------------------------------------------------------

# The data as one DLL, icudt72.dll, which icuuc72.dll imports (LIBPREFIX=
# keeps the name that the mingw settings would give a "lib" prefix).
icu_options=(
  --host="$host" --disable-tests --disable-samples --disable-extras --disable-icuio
  --disable-layoutex --disable-tools --with-data-packaging=library
  CC="$cc" CXX="$cxx" CFLAGS=-O2 CXXFLAGS=-O2
)
# The cross build packages ICU's data with tools of the build machine:
# Debian's own (icu-devtools), of the same ICU version.
icu_tools=(pkgdata icupkg genccode gencmn)
icu_tools_version=$(dpkg-query -W -f='${Version}' icu-devtools)

# The build machine's half of ICU's cross build: the settings that its native
# configure writes, and the tools.
prepare_icu_tools() {
  local tool
  ../src/source/configure CC=gcc CXX=g++ --disable-tests --disable-samples
  make config/icucross.mk config/icucross.inc
  mkdir bin
  for tool in "${icu_tools[@]}"; do
    ln -s "$(PATH=$PATH:/usr/sbin command -v "$tool")" bin/
  done
}

build_icu() {
  unpack_source icu src
  mkdir native cross
  (cd native && prepare_icu_tools)
  cd cross
  ../src/source/configure --prefix="$1" --with-cross-build="$PWD/../native" \
    "${icu_options[@]}" LDFLAGS="$(static_link_flags "$PWD/../static")"
  make -j"$jobs" LIBPREFIX=
  make install LIBPREFIX=
}

# --- Firebird ----------------------------------------------------------------

fb_patches=("$tools"/firebird_windows/*.patch)
fb_cflags="-O2 -DMINGW -DUCHAR_TYPE=uint16_t -fno-lifetime-dse -fno-strict-aliasing \
-fno-delete-null-pointer-checks -Wno-narrowing"
fb_options=(
  "${cmake_cross[@]}"
  # The prebuilt ICU and zlib that upstream's tree would unpack: not in Debian's.
  -DICU_EXTRACT=true
  -DZLIB_EXTRACT=true
)
# What the embedded installation holds (ib_util: the engine looks for it at
# start, and logs its absence at each start), and isql for the tests.
fb_targets=(yvalve engine12 intl ib_util isql)

# Windows headers that Firebird names in mixed case, as MSVC's file system
# takes them: a one-line header of that name includes MinGW's lower-case one.
write_header_wrappers() {
  local folder=$1 name lower
  mkdir -p "$folder"
  grep -rhoE '#[[:space:]]*include[[:space:]]*<[A-Za-z0-9_]+\.h>' src/src |
    sed 's/.*<//; s/>//' | sort -u | while read -r name; do
    lower=${name,,}
    if [ "$name" != "$lower" ] && [ -f "/usr/$host/include/$lower" ] &&
      [ ! -f "/usr/$host/include/$name" ]; then
      echo "#include <$lower>" >"$folder/$name"
    fi
  done
}

# Debian's tarball leaves out the generated files and the bundled libtommath:
# they are made here, natively, into the tree and into the folder that
# Firebird's cross build reads them from (its NATIVE_BUILD_DIR).
generate_sources() {
  local native=$1 tree=$PWD/src
  mkdir -p "$native/bin" "$native/src/dsql" "$native/src/include/gen" "$native/db" \
    "$native/lock"
  gcc -O2 -w -o "$native/bin/btyacc" "$tree"/extern/btyacc/*.c
  g++ -O2 -w -o "$native/bin/cloop" "$tree"/extern/cloop/src/cloop/*.cpp
  "$native/bin/cloop" "$tree/src/include/firebird/FirebirdInterface.idl" c++ \
    "$tree/src/include/firebird/IdlFbInterfaces.h" IDL_FB_INTERFACES_H Firebird I
  (cd "$tree/src" && m4 misc/ids.m >include/gen/ids.h)
  (
    cd "$native/src"
    sed -n '/%type .*/p' "$tree/src/dsql/parse.y" >types.y
    sed 's/%type .*//' "$tree/src/dsql/parse.y" >y.y
    "$native/bin/btyacc" -l -d -S "$tree/src/dsql/btyacc_fb.ske" y.y
    cp y_tab.h include/gen/parse.h
    cp y_tab.c dsql/parse.cpp
  )
  # gpre reads the system tables' definitions from yachts.lnk, in its folder.
  (
    cd "$native/db"
    export FIREBIRD_LOCK=$native/lock ISC_USER=SYSDBA
    isql-fb -q -i "$tree/src/dbs/metadata.sql"
    ln -s metadata.fdb yachts.lnk
    run_gpre "$tree/src" "$native/src" "-n -m" burp/backup.epp burp/restore.epp \
      burp/OdsDetection.epp utilities/gstat/dba.epp alice/alice_meta.epp \
      gpre/std/gpre_meta.epp utilities/stats.epp yvalve/array.epp yvalve/blob.epp
    run_gpre "$tree/src" "$native/src" "-n -ids -ocxx" isql/extract.epp isql/isql.epp \
      isql/show.epp
    run_gpre "$tree/src" "$native/src" "-n -ids -gds_cxx" dsql/metd.epp dsql/DdlNodes.epp \
      dsql/PackageNodes.epp jrd/dfw.epp jrd/dpm.epp jrd/dyn_util.epp jrd/fun.epp \
      jrd/grant.epp jrd/ini.epp jrd/met.epp jrd/scl.epp jrd/Function.epp
  )
}

# run_gpre SOURCE OUTPUT FLAGS FILE...: each FILE.epp of SOURCE into
# OUTPUT/FILE.epp.master.cpp, the name Firebird's CMake files give it.
run_gpre() {
  local source=$1 output=$2 flags=$3 file
  shift 3
  for file in "$@"; do
    mkdir -p "$(dirname "$output/$file")"
    # shellcheck disable=SC2086 # the flags are words
    gpre $flags "$source/$file" "$output/$file.master.cpp"
  done
}

# A client library that exports its functions by their plain names, as
# GetProcAddress asks for them, and none decorated (name@N).
check_plain_exports() {
  local exports
  exports=$("$host-objdump" -p "$1" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p')
  grep -qw isc_attach_database <<<"$exports" && grep -qw fb_get_master_interface <<<"$exports" &&
    ! grep -q '@' <<<"$exports"
}

build_firebird() {
  local prefix=$1 patch
  unpack_source firebird3.0 src
  mkdir -p src/extern/libtommath
  unpack_source libtommath tommath
  cp tommath/*.c tommath/*.h src/extern/libtommath/
  for patch in "${fb_patches[@]}"; do
    patch -d src -p1 -s <"$patch"
  done
  generate_sources "$PWD/native"
  write_header_wrappers "$PWD/wrappers"

  local flags="$fb_cflags -I$PWD/wrappers -I$icu_prefix/include"
  local link
  link=$(static_link_flags "$PWD/static")
  cmake -S src -B cross "${fb_options[@]}" -DNATIVE_BUILD_DIR="$PWD/native" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags -Wno-invalid-offsetof" \
    -DCMAKE_SHARED_LINKER_FLAGS="$link" -DCMAKE_EXE_LINKER_FLAGS="$link" \
    -DFB_MINGW_IMPLIB_COMMAND="$tools/firebird_windows/decorated_implib.sh;$host"
  cmake --build cross -j"$jobs" --target "${fb_targets[@]}"

  local built=cross/firebird misc=src/builds/install/misc
  check_plain_exports "$built/fbclient.dll"
  mkdir -p "$prefix/plugins" "$prefix/intl"
  cp "$built/fbclient.dll" "$built/ib_util.dll" "$built/isql.exe" "$prefix/"
  cp "$built/plugins/Engine12.dll" "$prefix/plugins/engine12.dll"
  cp "$built/intl/fbintl.dll" "$misc/fbintl.conf" "$prefix/intl/"
  cp "$misc/plugins.conf" "$prefix/"
  # The line left for the installer's choice of external function access.
  sed '/@UDF_COMMENT@/d' "$misc/firebird.conf.in" >"$prefix/firebird.conf"
  # The message file is the same on every platform: Debian's.
  cp "$(dpkg -L libfbclient2 | grep '/firebird\.msg$')" "$prefix/"
  # ICU beside fbclient.dll, where the engine loads it by its name.
  cp "$icu_prefix"/bin/icu*.dll "$prefix/"
}

# One run at a time: the second waits for the first and finds its folders.
exec 8>"$cache/firebird.lock"
flock -n 8 || {
  say "waiting for another run to finish"
  flock 8
}

prepare_apt
icu_version=$(fetch_source icu)
if [ "${icu_version%%-*}" != "${icu_tools_version%%-*}" ]; then
  say "ICU $icu_version is packaged with the tools of ICU $icu_tools_version: they must be one version"
  exit 1
fi
icu_prefix=$(cache_folder icu-$host "$icu_version" "${icu_options[@]}" "$icu_tools_version")
fb_prefix=$(cache_folder firebird-$host "$(fetch_source firebird3.0)" \
  "$(fetch_source libtommath)" "$fb_cflags" "${fb_options[@]}" "${fb_targets[@]}" \
  "$icu_prefix" "$(cat "${fb_patches[@]}" "$tools/firebird_windows/decorated_implib.sh" |
    sha256sum)")

build_once build_icu "$icu_prefix"
build_once build_firebird "$fb_prefix"

echo "$fb_prefix"
