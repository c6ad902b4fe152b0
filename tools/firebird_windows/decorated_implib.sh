#!/usr/bin/env bash
# Rewrites the import library of a 32-bit Windows DLL linked with --kill-at:
#   decorated_implib.sh HOST DLL IMPLIB
# The DLL exports its __stdcall functions by their plain names (as
# GetProcAddress asks for them), but the programs linked against it call them
# by their decorated names (name@N, N the bytes of the arguments). The new
# import library maps each decorated name, read from the DLL's own symbols, to
# the plain name it is exported as.
set -euo pipefail
host=$1 dll=$2 implib=$3
def=$implib.def

{
  echo "LIBRARY $(basename "$dll")"
  echo "EXPORTS"
  awk '
    # nm: "address T _name@N", the decorated form of each function
    FNR == NR {
      if ($2 == "T" && match($3, /@[0-9]+$/)) decorated[substr($3, 2, RSTART - 2)] = substr($3, 2)
      next
    }
    # objdump: "[ordinal] name", the exported names
    /^\t\[ *[0-9]+\] / { name = $NF; print "  " (name in decorated ? decorated[name] : name) }
  ' <("$host-nm" "$dll") <("$host-objdump" -p "$dll" |
    sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p')
} >"$def"
"$host-dlltool" --kill-at -d "$def" -D "$(basename "$dll")" -l "$implib"
