#!/usr/bin/env bash
# Builds the project, prepares a demo program folder with a ready game and its own settings
# (scripts/prepara_demo.sh) and starts GestorKZ on it: the main window opens on T001 at once.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/build.sh"
demo="$raiz/build/demo"
"$raiz/scripts/prepara_demo.sh" "$raiz/build/programa" "$demo"
export GESTORKZ_HOME="$demo" GESTORKZ_SETTINGS="$demo/GestorVIRIZ.ini"
exec "$demo/gestorkz" "$@"
