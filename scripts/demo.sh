#!/usr/bin/env bash
# Installs what is missing, builds the program and the database tool, and
# starts the program on a demo embedded database in demo/ (made from db/ with
# its KAVI.INI when absent). Mail is queued in M_EMAIL, so no mail server is
# needed; the help texts go into the folder the INI names for them.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/deps.sh" build
build_program

demo=${RENDAK_DEMO_DIR:-$root/demo}
mkdir -p "$demo/data" "$demo/flow" "$demo/templates"
if [ ! -f "$demo/KAVI.db" ]; then
    "$build/db/rendak-dbinit" --sqlite "$demo/KAVI.db" --demo
fi
# It holds the users' passwords: no rights for others (a demo made before kept them).
chmod o-rwx "$demo"/KAVI.db*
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
# Help finds its texts in the attached-files folder; texts edited there are kept.
for text in "$root"/db/demo/help/*.TXT; do
    [ -e "$demo/data/$(basename "$text")" ] || cp "$text" "$demo/data/"
done
# The page templates of procedure print-outs; templates edited there are kept.
for page in "$root"/db/demo/templates/*.html; do
    [ -e "$demo/templates/$(basename "$page")" ] || cp "$page" "$demo/templates/"
done
cd "$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting the program on a virtual display (Xvfb)."
    exec xvfb-run -a "$build/rendak" "$@"
fi
exec "$build/rendak" "$@"
