#!/usr/bin/env bash
# Makes the package of the Windows program that goes to the businesses:
#   build/dist/importa_da_olmero_a_varesko-<version>-windows-x86.zip
# holding the 32-bit program without its debug information and LEGGIMI.txt.
# The debug information stays beside it (...-windows-x86.debug), never
# shipped. The name is the build's (cmake/PacchettoWindows.cmake: the CMake
# project's version and the word size). Arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/configure_windows.sh "$@"
cmake --build build/msw -j"$(nproc)" --target pacchetto_windows

name=$(sed -n 's/^QV_PACCHETTO_NOME:INTERNAL=//p' build/msw/CMakeCache.txt)
mkdir -p build/dist
cp "build/msw/dist/$name.zip" "build/msw/dist/$name.debug" build/dist/
echo "build/dist/$name.zip"
