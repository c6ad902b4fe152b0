#!/usr/bin/env bash
# Sets up, builds and runs every test: once in the normal build (build/) and
# once under AddressSanitizer and UndefinedBehaviorSanitizer (build/asan/).
#
# ./test.sh --windows instead cross-builds the program and its tests for
# Windows (build/msw/) and runs the test programs under wine. Its first run
# on a machine also builds the libraries for Windows into a cache (about 20
# minutes on 2 cores); later runs take them from there.
set -euo pipefail
cd "$(dirname "$0")"

./tools/install_deps.sh

jobs=$(nproc)
# Unity build (a target's sources compiled in batches): the suite is built
# from scratch on every run, and this cuts its compile time by about a third.
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DQV_WERROR=ON -DCMAKE_UNITY_BUILD=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

if [ "${1:-}" = "--windows" ]; then
  ./tools/configure_windows.sh -DQV_WERROR=ON -DCMAKE_UNITY_BUILD=ON
  cmake --build build/msw -j"$jobs"
  # Made before the tests, which would otherwise race to make it.
  ./tools/wine.sh "$PWD/build/msw/wine"
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --test-dir build/msw --output-on-failure -j"$jobs"
  exit
fi

run_suite build
run_suite build/asan -DQV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
