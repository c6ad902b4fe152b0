#!/usr/bin/env bash
# Checks the Windows package and the resources of the program it holds, read
# on this machine as Windows would read them:
#   risorse_e_contenuto.sh PACKAGE.zip UNPACKED_FOLDER TREE_ICON.ico VERSION
set -euo pipefail

pacchetto=$1
cartella=$2
icona_albero=$3
versione=$4
programma=$cartella/importa_da_olmero_a_varesko.exe
debug=${pacchetto%.zip}.debug
debug_nome=$(basename "$debug")
objdump=i686-w64-mingw32-objdump
objcopy=i686-w64-mingw32-objcopy

errori=0
fallisce() {
  echo "FAILED: $*" >&2
  errori=$((errori + 1))
}
contiene() { # TEXT WHAT WANTED
  grep -qF -- "$3" <<<"$1" || fallisce "$2 lacks: $3"
}
temporanea=$(mktemp -d)
trap 'rm -rf "$temporanea"' EXIT

controlla_contenuto() {
  local elenco
  elenco=$(cmake -E tar tf "$pacchetto" | sort | tr '\n' ' ')
  [ "$elenco" = "LEGGIMI.txt importa_da_olmero_a_varesko.exe " ] ||
    fallisce "the package holds: $elenco"

  # 32-bit, as the client library beside Varesko.exe that it loads.
  contiene "$($objdump -f "$programma")" "the shipped program" "file format pei-i386"

  local sezioni
  sezioni=$($objdump -h "$programma")
  ! grep -q '\.debug_' <<<"$sezioni" || fallisce "the shipped program has debug sections"
  contiene "$sezioni" "the shipped program" ".gnu_debuglink"
  contiene "$($objdump -h "$debug")" "the debug file beside the package" ".debug_info"
  : >"$temporanea/link"
  $objcopy --dump-section .gnu_debuglink="$temporanea/link" "$programma" \
    "$temporanea/copia" 2>/dev/null || true
  [ "$(tr -d '\0' <"$temporanea/link" | head -c "${#debug_nome}")" = "$debug_nome" ] ||
    fallisce "the program's debug link does not name $debug_nome"

  local leggimi=$cartella/LEGGIMI.txt
  [ "$(head -c3 "$leggimi" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] ||
    fallisce "LEGGIMI.txt does not start with the UTF-8 mark"
  [ "$(grep -c $'\r$' "$leggimi")" = "$(wc -l <"$leggimi")" ] ||
    fallisce "LEGGIMI.txt has lines without Windows' line end"
  contiene "$(cat "$leggimi")" "LEGGIMI.txt" "Versione $versione "
}

controlla_manifesto() {
  # Resource 1 of type 24: the manifest Windows reads when it starts a process.
  local manifesto
  manifesto=$(wrestool -x --raw --type=24 --name=1 "$programma")
  contiene "$manifesto" "the manifest" 'name="Microsoft.Windows.Common-Controls"'
  contiene "$manifesto" "the manifest" 'version="6.0.0.0"'
  contiene "$manifesto" "the manifest" '>PerMonitorV2, PerMonitor</dpiAwareness>'
  contiene "$manifesto" "the manifest" '>true/pm</dpiAware>'
  contiene "$manifesto" "the manifest" '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'
  [ "$(grep -c -- '--type=24' <<<"$(wrestool -l "$programma")")" = 1 ] ||
    fallisce "the program has not exactly one manifest"
}

# The value that follows NAME among the version resource's UTF-16 texts.
valore_versione() {
  strings -el <"$temporanea/versione" | grep -A1 -x -- "$1" | sed -n 2p
}

controlla_versione() {
  wrestool -x --raw --type=16 "$programma" >"$temporanea/versione"
  local nome atteso
  while IFS='=' read -r nome atteso; do
    [ "$(valore_versione "$nome")" = "$atteso" ] ||
      fallisce "version text $nome is '$(valore_versione "$nome")', not '$atteso'"
  done <<EOF_VERSIONE
ProductName=Importa da Olmero a Varesko
FileDescription=Importazione dati da Olmero a Varesko
CompanyName=Quorvel
FileVersion=$versione
ProductVersion=$versione
OriginalFilename=importa_da_olmero_a_varesko.exe
EOF_VERSIONE

  # The fixed part (after its signature 0xFEEF04BD), which the file's
  # properties show as numbers: file version, then product version, each as
  # two 32-bit words of two 16-bit numbers.
  local parole numeri
  parole=$(od -An -v -tx4 -w4 "$temporanea/versione" | tr -d ' ' |
    sed -n '/^feef04bd$/,$p' | sed -n 3,6p | tr '\n' ' ')
  IFS=. read -r -a numeri <<<"$versione.0.0.0"
  local attese
  attese=$(printf '%04x%04x %04x%04x ' "${numeri[@]:0:4}" "${numeri[@]:0:4}")
  [ "$parole" = "$attese" ] || fallisce "the fixed version numbers are $parole, not $attese"
}

controlla_icona() {
  # Explorer shows the first icon group of the file.
  local prima
  prima=$(wrestool -l --type=14 "$programma" | head -1 | sed -n "s/.*--name='\([^']*\)'.*/\1/p")
  [ -n "$prima" ] || fallisce "the program has no icon"
  [ -n "$prima" ] || return 0
  wrestool -x --type=14 --name="$prima" "$programma" >"$temporanea/icona.ico"
  # The group's images, as an icon file, are the tree's icon, byte for byte.
  cmp -s -n "$(stat -c %s "$icona_albero")" "$temporanea/icona.ico" "$icona_albero" ||
    fallisce "the first icon ($prima) is not the tree's $(basename "$icona_albero")"
}

controlla_contenuto
controlla_manifesto
controlla_versione
controlla_icona
[ "$errori" -eq 0 ] && echo "package and resources: every check passed"
exit "$errori"
