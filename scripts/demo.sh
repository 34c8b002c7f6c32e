#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on a demo embedded
# database in demo/ (made from db/ with its KAVI.INI when absent).
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/deps.sh" build
build_project

demo=${RENDAK_DEMO_DIR:-$root/demo}
mkdir -p "$demo/data" "$demo/flow" "$demo/templates"
if [ ! -f "$demo/KAVI.db" ]; then
    "$build/db/rendak-dbinit" --sqlite "$demo/KAVI.db" --demo
fi
if [ ! -f "$demo/KAVI.INI" ]; then
    cat >"$demo/KAVI.INI" <<INI
[Database]
DBtype=ACCESS
Database=$demo/KAVI.db
[DataPaths]
DataPath=$demo/data
FLOWpath=$demo/flow
AddendumPath=$demo/data
BlankTemplate=$demo/templates
INI
fi
cd "$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting the program on a virtual display (Xvfb)."
    exec xvfb-run -a "$build/rendak" "$@"
fi
exec "$build/rendak" "$@"
