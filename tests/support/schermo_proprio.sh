#!/usr/bin/env bash
# Runs a test program on an X display of its own: a new Xvfb, which takes a
# free display number itself (-displayfd, so that programs started side by
# side cannot pick the same one), stopped when the program ends. A window
# that another test shows can then never take the keyboard focus from this
# test's windows.
set -euo pipefail

cartella=$(mktemp -d)
server=
programma=
fine() {
  for processo in $programma $server; do
    kill "$processo" 2>/dev/null || true
    wait "$processo" 2>/dev/null || true
  done
  rm -rf "$cartella"
}
trap fine EXIT
# Ended from outside (a CTest timeout): the program and the server go too.
trap 'exit 143' TERM INT HUP

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$cartella/numero" 2>"$cartella/xvfb.log" &
server=$!
# The number is written once the server takes connections.
until [ -s "$cartella/numero" ]; do
  if ! kill -0 "$server" 2>/dev/null; then
    cat "$cartella/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.02
done
DISPLAY=":$(head -n1 "$cartella/numero")" "$@" &
programma=$!
# wait returns at once when a signal comes, so that its trap runs.
stato=0
wait "$programma" || stato=$?
programma=
exit "$stato"
