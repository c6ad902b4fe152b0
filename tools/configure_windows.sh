#!/usr/bin/env bash
# Sets up the Windows cross build in build/msw: the packages, the libraries
# built for Windows (into a cache, so only the first run on a machine builds
# them) and CMake's configuration with the MinGW-w64 toolchain. Arguments go
# to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/install_deps.sh --windows
prefixes=$(tools/build_windows_deps.sh)
# The embedded Firebird that the tests run the program on under wine.
firebird=$(tools/build_windows_firebird.sh)
cmake -S . -B build/msw -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DQV_MSW_PREFIXES="$prefixes" -DQV_MSW_FIREBIRD="$firebird" "$@" >/dev/null
