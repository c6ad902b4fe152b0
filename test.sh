#!/usr/bin/env bash
# Sets up, builds and runs every test: once in the normal build (build/) and
# once under AddressSanitizer and UndefinedBehaviorSanitizer (build/asan/).
set -euo pipefail
cd "$(dirname "$0")"

./tools/install_deps.sh

jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DQV_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

run_suite build
run_suite build/asan -DQV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
