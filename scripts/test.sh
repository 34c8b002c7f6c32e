#!/usr/bin/env bash
# Installs what is missing, builds, starts a MariaDB server and an SMTP server
# on loopback, runs every test through CTest, and stops both servers.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$root/scripts/mariadb.sh"
bash "$root/scripts/deps.sh" test
build_project

work=$(mktemp -d "${TMPDIR:-/tmp}/rendak-test.XXXXXX")
smtp_pid=""
stop_servers() {
    [ -n "$smtp_pid" ] && kill "$smtp_pid" 2>/dev/null && wait "$smtp_pid" 2>/dev/null
    mariadb_stop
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

export RENDAK_REQUIRE_MARIADB=1
export RENDAK_TEST_SMTP="127.0.0.1:$smtp_port"
export RENDAK_TEST_MAILDIR="$work/mail"
rc=0
ctest --test-dir "$build" --output-on-failure -j "${RENDAK_JOBS:-$(nproc)}" "$@" || rc=$?
exit $rc
