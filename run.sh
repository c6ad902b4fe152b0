#!/usr/bin/env bash
# Sets up, builds and starts the program on a sample installation under
# build/sample/:
#   build/sample/Varesko/   the program beside Varesko.exe, as it is installed
#   build/sample/home/      the settings files .Olmero and .Varesko
#   build/sample/archivi/   the archive folders that the settings propose
# The program runs with HOME pointing at build/sample/home, so the user's own
# settings are never read or touched.
#
# ./run.sh --windows builds the Windows program (build/msw/) and starts it
# under wine on the same installation, with the two products' registry
# values set in a Windows installation (wine prefix) of its own,
# build/sample/wine. Beside it lie the client library and embedded engine of
# the Firebird for Windows that tools/configure_windows.sh builds into the
# cache, as a Varesko installation keeps its own beside Varesko.exe.
set -euo pipefail
cd "$(dirname "$0")"

windows=false
[ "${1:-}" = "--windows" ] && windows=true

./tools/install_deps.sh
cmake -S . -B build
if $windows; then
  # The Linux build is needed only for the tool that makes the sample archives.
  cmake --build build -j"$(nproc)" --target genera_archivi_campione
  ./tools/configure_windows.sh
  cmake --build build/msw -j"$(nproc)" --target importa_da_olmero_a_varesko
else
  # Only what the first start needs: ./test.sh builds the test programs.
  cmake --build build -j"$(nproc)" --target importa_da_olmero_a_varesko genera_archivi_campione
fi

sample="$PWD/build/sample"

# The Firebird for Windows the Windows build was configured with.
firebird_windows() {
  local cartella
  cartella=$(cmake -N -L build/msw | sed -n 's/^QV_MSW_FIREBIRD:[A-Z]*=//p')
  if [ ! -d "$cartella" ]; then
    echo "run.sh: the Windows build has no Firebird for Windows (QV_MSW_FIREBIRD)" >&2
    return 1
  fi
  echo "$cartella"
}

# The program must lie in Varesko's folder: a copy, not a link, because it
# looks beside the file it was started from, with links resolved.
prepara_cartella_varesko() {
  mkdir -p "$sample/Varesko"
  : >"$sample/Varesko/Varesko.exe"
  if $windows; then
    local firebird
    firebird=$(firebird_windows)
    cp build/msw/importa_da_olmero_a_varesko.exe "$sample/Varesko/"
    cp -r "$firebird"/. "$sample/Varesko/"
  else
    cp build/importa_da_olmero_a_varesko "$sample/Varesko/"
  fi
}

# A full Olmero and a new Varesko, made once, so that the first start can run
# a real import. An import fills Varesko, and a filled Varesko is refused:
# delete build/sample/archivi to start again from new archives.
prepara_archivi_campione() {
  local olmero="$sample/archivi/Olmero" varesko="$sample/archivi/Varesko"
  if [ ! -f "$olmero/Olmero.fdb" ] || [ ! -f "$varesko/Varesko.fdb" ]; then
    build/tools/genera_archivi_campione --sovrascrivi --olmero "$olmero" --varesko "$varesko"
  fi
}

prepara_impostazioni() {
  mkdir -p "$sample/home"
  local prodotto
  for prodotto in Olmero Varesko; do
    printf '[Personalizzazione/Generale]\nPath archivi=%s\n' "$sample/archivi/$prodotto" \
      >"$sample/home/.$prodotto"
  done
}

# The same folders in the registry, as wine's drive Z: shows the file system.
prepara_registro() {
  local prodotto
  for prodotto in Olmero Varesko; do
    local cartella="Z:${sample//\//\\}\\archivi\\$prodotto"
    ./tools/wine.sh "$sample/wine" reg add \
      "HKCU\\Software\\Quorvel\\$prodotto\\Personalizzazione\\Generale" \
      /v "Path archivi" /t REG_SZ /d "$cartella" /f >/dev/null
  done
}

prepara_cartella_varesko
prepara_archivi_campione

# Before the registry values: wine's first process of an installation
# needs the display.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: start ./run.sh from a desktop session (or under xvfb-run)." >&2
  exit 1
fi

if $windows; then
  prepara_registro
else
  prepara_impostazioni
fi

# The program ends with -1 (255) after a refused start, a closed dialog or a
# finished import, and with 3 after an error shown in its error window.
status=0
if $windows; then
  ./tools/wine.sh "$sample/wine" "$sample/Varesko/importa_da_olmero_a_varesko.exe" || status=$?
else
  HOME="$sample/home" "$sample/Varesko/importa_da_olmero_a_varesko" || status=$?
fi
[ "$status" -eq 255 ] && status=0
exit "$status"
