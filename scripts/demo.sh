#!/usr/bin/env bash
# Installs what is missing, builds the program and the database tool, and
# starts the program on a demo embedded database in demo/ (made from db/ with
# its KAVI.INI when absent); without a display it starts nothing and says so.
# Mail is queued in M_EMAIL, so no mail server is needed; the help texts go
# into the folder the INI names for them.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/deps.sh" build
# Run with sudo: only the packages need root. The build, the demo database and
# the program belong to the user who called sudo, so nothing in the clone
# becomes root's (what an earlier run as root left there is handed back).
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    for dir in "$build" "${RENDAK_DEMO_DIR:-$root/demo}"; do
        [ ! -e "$dir" ] || find "$dir" -user root -exec chown -h "$SUDO_USER": {} +
    done
    keep=()
    for name in DISPLAY WAYLAND_DISPLAY XAUTHORITY XDG_RUNTIME_DIR RENDAK_DEMO_DIR BUILD_DIR \
        RENDAK_JOBS; do
        [ -z "${!name:-}" ] || keep+=("$name=${!name}")
    done
    exec sudo -u "$SUDO_USER" -H env "${keep[@]}" bash "$root/scripts/demo.sh" "$@"
fi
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
# Without a display there is nobody to see the program: start nothing and say
# how to run it where it can be seen.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat <<EOF
No display found (DISPLAY and WAYLAND_DISPLAY are not set), so the program was
not started. The demo is built and ready in $demo.
To use it, run this command again from a terminal of a desktop session, or over
SSH with X forwarding (ssh -X this-machine, then scripts/demo.sh).
To only look at its screens without a display, see "Pictures of the demo
screens" in README.md.
EOF
    exit 0
fi
exec "$build/rendak" "$@"
