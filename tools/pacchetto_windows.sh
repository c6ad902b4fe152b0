#!/usr/bin/env bash
# Makes the package of the Windows program that goes to the businesses:
#   build/dist/importa_da_olmero_a_varesko-<version>-windows-x64.zip
# holding the program without its debug information and LEGGIMI.txt. The
# debug information stays beside it (...-windows-x64.debug), never shipped.
# The version is the CMake project's. Arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/configure_windows.sh "$@"
cmake --build build/msw -j"$(nproc)" --target pacchetto_windows

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/msw/CMakeCache.txt)
name=importa_da_olmero_a_varesko-$version-windows-x64
mkdir -p build/dist
cp "build/msw/dist/$name.zip" "build/msw/dist/$name.debug" build/dist/
echo "build/dist/$name.zip"
