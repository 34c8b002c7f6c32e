#!/usr/bin/env bash
# Installs what is missing, builds, starts a MariaDB server, an SMTP server and
# a print queue on loopback (and a Galera cluster when a selected test needs
# one), runs every test through CTest, and stops them all.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$root/scripts/mariadb.sh"
source "$root/scripts/cups.sh"
bash "$root/scripts/deps.sh" test
build_project

work=$(mktemp -d "${TMPDIR:-/tmp}/rendak-test.XXXXXX")
smtp_pid=""
stop_servers() {
    cups_stop
    [ -n "$smtp_pid" ] && kill "$smtp_pid" 2>/dev/null && wait "$smtp_pid" 2>/dev/null
    mariadb_stop
    [ -d "$work/galera" ] && bash "$root/scripts/galera.sh" stop "$work/galera" 2>/dev/null
    rm -rf "$work"
    return 0
}
trap stop_servers EXIT

# MariaDB: a throw-away server listening on loopback only.
mariadb_start "$work"

# SMTP: keeps every message it receives as a file.
smtp_port=$(free_port)
/usr/bin/python3 "$root/tests/support/smtp_server.py" --port "$smtp_port" \
    --dir "$work/mail" --ready "$work/smtp.ready" &
smtp_pid=$!
for _ in $(seq 1 40); do [ -f "$work/smtp.ready" ] && break; sleep 0.25; done
[ -f "$work/smtp.ready" ] || { echo "The SMTP test server did not start."; exit 1; }

# CUPS: a PDF printer as the default of a print queue of our own.
cups_start "$work/cups" || exit 1

export RENDAK_REQUIRE_MARIADB=1
# A runtime folder of our own keeps Qt from warning once per window, which
# buries a failure in the output.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export RENDAK_TEST_SMTP="127.0.0.1:$smtp_port"
export RENDAK_TEST_MAILDIR="$work/mail"
# Galera: a 3-node cluster on loopback, only when a selected test needs it.
if ctest --test-dir "$build" -N -L cluster "$@" | grep -c "Test *#" >/dev/null; then
    bash "$root/scripts/galera.sh" start "$work/galera"
    export RENDAK_TEST_GALERA_HOSTS=$(cat "$work/galera/hosts") RENDAK_REQUIRE_GALERA=1
    export RENDAK_TEST_GALERA_DIR="$work/galera" RENDAK_TEST_GALERA_CTL="$root/scripts/galera.sh"
fi
rc=0
ctest --test-dir "$build" --output-on-failure -j "${RENDAK_JOBS:-$(nproc)}" "$@" || rc=$?
exit $rc
