#!/usr/bin/env bash
# Sets up the Windows cross build in build/msw: the packages, the libraries
# built for Windows (into a cache, so only the first run on a machine builds
# them) and CMake's configuration with the MinGW-w64 toolchain. Arguments go
# to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."

toolchain=$PWD/cmake/mingw-w64-i686.cmake

./tools/install_deps.sh --windows
prefixes=$(tools/build_windows_deps.sh)
# The embedded Firebird that the tests run the program on under wine.
firebird=$(tools/build_windows_firebird.sh)
# A folder configured with another toolchain (the 64-bit one of earlier
# versions) keeps that one's compilers in its cache: it starts afresh.
if [ -f build/msw/CMakeCache.txt ] &&
  ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$toolchain" build/msw/CMakeCache.txt; then
  rm -rf build/msw/CMakeCache.txt build/msw/CMakeFiles
fi
cmake -S . -B build/msw -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQV_MSW_PREFIXES="$prefixes" -DQV_MSW_FIREBIRD="$firebird" "$@" >/dev/null
