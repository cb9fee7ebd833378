#!/usr/bin/env bash
# Sets everything up and starts Kelvaro: ./run.sh [file.klv]
set -euo pipefail
KELVARO_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$KELVARO_ROOT/setup.sh"

kelvaro_install_packages
kelvaro_build build

bin="$KELVARO_ROOT/build"
if [ -x "$bin/platform/tools/regsvr/regsvr" ] && [ -f "$bin/displaylist/libVyntra.so" ]; then
  "$bin/platform/tools/regsvr/regsvr" "$bin/displaylist/libVyntra.so"
fi
exec "$bin/app/Kelvaro" "$@"
