#!/bin/sh
# pdf2txt.sh BASE - turns BASE.pdf into BASE.txt with Ghostscript.
# LectorKZ runs it from this folder with the base name as its only argument, and rewrites
# lines 6, 7 and 9 before every conversion: keep those three lines where they are.
# Line 6: root of the program's file system; line 7: this folder; line 9: Ghostscript's folder.
cd "/"
cd "."
# The Ghostscript folder is appended to the search path (empty: gs is found on the PATH).
PATH=$PATH:
base=$1
if [ -z "$base" ] || [ ! -f "./$base.pdf" ]; then
  exit 2
fi
rm -f -- "./$base.txt"
# Only a PDF is handed to Ghostscript, and a PDF opens with "%PDF-": anything else would be run
# as a PostScript program.
if [ "$(head -c 5 -- "./$base.pdf")" != "%PDF-" ]; then
  exit 3
fi
aqui=$(pwd)
# Ghostscript works in an empty temporary folder of its own, which is all that -dSAFER leaves it
# to delete or write besides its output; it may read the PDF and nothing else of ours. The folder
# is made here, under the converter's lock, so that one left by a killed reader is found and
# removed by the next start.
trabajo=$(mktemp -d "$aqui/$base.XXXXXX") || exit 1
trap 'rm -rf -- "$trabajo"' EXIT
TMPDIR=$trabajo TEMP=$trabajo TMP=$trabajo
export TMPDIR TEMP TMP
# Ghostscript ends with this script, which ends with the reader.
guarda=
if command -v setpriv >/dev/null 2>&1; then guarda="setpriv --pdeathsig KILL"; fi
# lee SALIDA [OPTIONS...]: the text of the PDF into SALIDA.
lee() {
  salida=$1
  shift
  $guarda gs -q -dSAFER -dBATCH -dNOPAUSE "--permit-file-read=$aqui/$base.pdf" "--permit-file-write=$trabajo/" \
    "$@" -sDEVICE=txtwrite "-sOutputFile=$salida" "$aqui/$base.pdf" </dev/null >/dev/null
}
# mejor A B: A says the same words as B, line by line, and no control characters.
mejor() {
  if LC_ALL=C tr -d '\t\r\n\f' <"$1" | LC_ALL=C grep -q '[[:cntrl:]]'; then return 1; fi
  awk 'FNR == NR { n[FNR] = NF; lineas = FNR; next } n[FNR] != NF { exit 1 } END { if (FNR != lineas) exit 1 }' "$1" "$2"
}
if ! lee "$trabajo/nuevo.txt"; then
  exit 1
fi
# Ghostscript 10's own PDF reader cuts every letter of a font's Unicode table above U+00FF to its
# last byte: the "fi" ligature of a Qt PDF comes out as "û", and groff's ligatures as other
# letters ("flota" as "nota"). The earlier PDF reader, while this Ghostscript still has it, reads
# them right; its text is taken when it has the same words on every line.
elegido=$trabajo/nuevo.txt
if lee "$trabajo/anterior.txt" -dNEWPDF=false 2>/dev/null && mejor "$trabajo/anterior.txt" "$trabajo/nuevo.txt"; then
  elegido=$trabajo/anterior.txt
fi
if ! cat -- "$elegido" >"./$base.txt"; then
  rm -f -- "./$base.txt"
  exit 1
fi
exit 0
