# shellcheck shell=bash
# Sourced by the scripts that build libraries for Windows into the cache
# (tools/build_windows_deps.sh, tools/build_windows_firebird.sh): Debian's
# source packages through a private apt configuration kept in the cache (the
# machine's own apt sources and lists are never changed), and the cache's
# folders, one per library, version and options, each built once.
#
# The sourcing script defines `say` (progress on stderr).

# The cache, the parallel jobs, and the cross compilers of the program's word
# size (32-bit, as Olmero and Varesko are), whose name and version are part of
# each folder's hash.
cache=${QV_MSW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/importa_da_olmero_a_varesko/msw}
jobs=${QV_MSW_JOBS:-$(nproc)}
host=i686-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix
compiler_version=$($cxx --version | head -n1)

# What every CMake build for Windows is configured with.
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

mkdir -p "$cache/logs"

# --- Debian source packages, through a private apt configuration -----------

apt_dir=$cache/apt
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root"
)

# Runs its arguments holding the lock of the private apt folder: the scripts
# that build for Windows may run at the same time and share it.
with_apt_lock() {
  (
    flock 9
    "$@"
  ) 9>"$cache/apt.lock"
}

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

read_source_lists() {
  [ -f "$apt_dir/lists/.complete" ] && return
  say "reading Debian's source package lists"
  rm -rf "$apt_dir/lists" "$apt_dir/sources.list.d"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  write_source_list
  apt-get "${apt_options[@]}" -qq update >&2
  touch "$apt_dir/lists/.complete"
}
prepare_apt() { with_apt_lock read_source_lists; }

# Versions of a source package known to the private lists, newest first.
source_versions() {
  apt-cache "${apt_options[@]}" showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -Vru
}

# Downloads a source package once into the cache. A mirror that lacks the
# newest upload's files is met by taking the next one.
download_source() {
  local package=$1 folder=$apt_dir/source/$1 version
  [ -f "$folder/version" ] && return
  rm -rf "$folder"
  mkdir -p "$folder"
  for version in $(source_versions "$package"); do
    if (cd "$folder" && apt-get "${apt_options[@]}" -qq source --download-only \
      "$package=$version" >/dev/null 2>&1); then
      echo "$version" >"$folder/version"
      return
    fi
    rm -f "$folder"/*
    say "$package $version could not be downloaded, trying an older version"
  done
}

# Downloads a source package once and prints its version.
fetch_source() {
  local folder=$apt_dir/source/$1
  with_apt_lock download_source "$1"
  [ -f "$folder/version" ] || { say "no version of $1 could be downloaded"; return 1; }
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
# The marker .complete is written last, when the build has succeeded.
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
