#!/usr/bin/env bash
# Sets up, builds and runs every test:
#   build/suite/  every source and header compiled on its own (no unity
#                 batches, no precompiled headers), then the suite;
#   build/asan/   the suite again under AddressSanitizer and
#                 UndefinedBehaviorSanitizer, in unity batches for speed;
#   then ./run.sh as a newcomer runs it, in a fresh copy of the tree: it must
#   build, install the sample, show the dialog and import.
# None of them uses build/ itself, which is ./run.sh's: each folder's cached
# settings are its own.
#
# ./test.sh --windows instead cross-builds the program and its tests for
# Windows (build/msw/), runs the test programs under wine (the database
# layer's on a Firebird for Windows, and the real program on a Varesko
# installation with its embedded engine) and, beside them, checks that
# ./run.sh --windows in a fresh copy imports the sample. Its first run on a
# machine also builds the libraries for Windows and the Firebird for Windows
# into a cache (about 13 and 14 minutes on 2 cores); later runs take them
# from there.
set -euo pipefail
cd "$(dirname "$0")"

./tools/install_deps.sh

# The whole tree in the one format of .clang-format.
find app fbclient import qvdb tests tools ui \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

jobs=$(nproc)
# The tests wait on windows and on the engine more than they compute (about
# half of two cores at -j2): twice as many side by side.
test_jobs=$((jobs * 2))
xvfb() { xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"; }

configure_suite() {
  cmake -S . -B build/suite -DQV_WERROR=ON -DCMAKE_UNITY_BUILD=OFF \
    -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DQV_CHECK_HEADERS=ON >/dev/null
}

# The README's first command on a fresh copy of the tree (the test program
# makes the copy and drives the windows, on an X display of its own): case
# Linux or Windows.
first_start() {
  configure_suite
  cmake --build build/suite -j"$jobs" --target test_primo_avvio
  NO_AT_BRIDGE=1 tests/support/schermo_proprio.sh build/suite/tests/test_primo_avvio \
    --gtest_filter="PrimoAvvio.$1*"
}

if [ "${1:-}" = "--windows" ]; then
  # The Windows program's end-to-end tests are a Linux program (it makes and
  # reads the archives with this machine's engine), run by the Windows
  # build's CTest.
  configure_suite
  cmake --build build/suite -j"$jobs" --target test_e2e_windows test_primo_avvio
  ./tools/configure_windows.sh -DQV_WERROR=ON -DCMAKE_UNITY_BUILD=ON \
    -DQV_E2E_WINDOWS="$PWD/build/suite/tests/test_e2e_windows"
  cmake --build build/msw -j"$jobs"
  # Made before the tests, which would otherwise race to make it; with a
  # display, as wine's first process of an installation needs.
  xvfb ./tools/wine.sh "$PWD/build/msw/wine"
  # The first start reads the Windows program's message with a helper of
  # this build.
  export QV_WINDOWS_AIUTANTI="$PWD/build/msw/tests/aiutanti"
  # Under wine the tests and the first start mostly wait (on wine and the
  # engine: a third of two cores busy), so they run side by side; the first
  # start's output is shown after the tests'.
  log=build/msw/primo_avvio.log
  first_start Windows >"$log" 2>&1 &
  first_start_pid=$!
  tests_status=0
  xvfb ctest --test-dir build/msw --output-on-failure -j"$test_jobs" || tests_status=$?
  first_start_status=0
  wait "$first_start_pid" || first_start_status=$?
  echo "First start (Windows):"
  cat "$log"
  exit $((tests_status || first_start_status))
fi

configure_suite
# With the test programs that ./test.sh runs by hand, so that every source is
# compiled here.
cmake --build build/suite -j"$jobs" --target all test_primo_avvio test_e2e_windows
xvfb ctest --test-dir build/suite --output-on-failure -j"$test_jobs"

cmake -S . -B build/asan -DQV_WERROR=ON -DCMAKE_UNITY_BUILD=ON -DQV_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
# Only what its tests run: the other programs add nothing to them.
cmake --build build/asan -j"$jobs" --target qv_tests
xvfb ctest --test-dir build/asan --output-on-failure -j"$test_jobs"

first_start Linux
