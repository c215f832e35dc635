#!/usr/bin/env bash
# prepara_demo.sh PROGRAMA DEMO: makes (or brings up to date) the demo program folder DEMO from
# the built program folder PROGRAMA: a ready game T001 of 12 turns and a settings file of its
# own, DEMO/GestorVIRIZ.ini, holding the current structure version, T001 as default game and
# its latest turn, so that GestorKZ started with GESTORKZ_SETTINGS on that file opens T001 at
# once. The programs and their fixed data are refreshed on every call; the tables and the
# settings already in DEMO are the player's and are kept.
set -euo pipefail
programa="$(cd "$1" && pwd)"
demo="$2"
if [ ! -f "$demo/Partidas.DB" ]; then
  rm -rf "$demo"
  cp -a "$programa" "$demo"
  GESTORKZ_HOME="$demo" "$demo/kzdb" generar-partida T001 --turnos 12
fi
for f in "$programa"/*; do
  if [ -f "$f" ] && [ -x "$f" ]; then cp -a "$f" "$demo/"; fi
done
for d in Bitmap Help pdf2txt; do
  if [ -d "$programa/$d" ]; then cp -a "$programa/$d" "$demo/"; fi
done
if [ ! -f "$demo/GestorVIRIZ.ini" ]; then
  GESTORKZ_HOME="$demo" GESTORKZ_SETTINGS="$demo/GestorVIRIZ.ini" "$demo/kzdb" ajustes T001 >/dev/null
fi
