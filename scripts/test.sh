#!/usr/bin/env bash
# Installs what is missing, builds, starts a MariaDB server and an SMTP server
# on loopback, runs every test through CTest, and stops both servers.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/cups.sh"
bash "$root/scripts/deps.sh" test
build_project

work=$(mktemp -d "${TMPDIR:-/tmp}/rendak-test.XXXXXX")
mariadb_pid=""
smtp_pid=""
stop_servers() {
    cups_stop
    [ -n "$smtp_pid" ] && kill "$smtp_pid" 2>/dev/null && wait "$smtp_pid" 2>/dev/null
    [ -n "$mariadb_pid" ] && kill "$mariadb_pid" 2>/dev/null && wait "$mariadb_pid" 2>/dev/null
    [ -d "$work/galera" ] && bash "$root/scripts/galera.sh" stop "$work/galera" 2>/dev/null
    rm -rf "$work"
    return 0
}
trap stop_servers EXIT

# MariaDB: a throw-away server listening on loopback only.
db_port=$(free_port)
run_as=()
[ "$(id -u)" -eq 0 ] && run_as=(--user=root)
mariadb-install-db --no-defaults "${run_as[@]}" --datadir="$work/db" \
    --auth-root-authentication-method=socket >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }
mariadbd --no-defaults "${run_as[@]}" --datadir="$work/db" --socket="$work/mysqld.sock" \
    --pid-file="$work/mysqld.pid" --log-error="$work/mysqld.err" \
    --bind-address=127.0.0.1 --port="$db_port" --skip-name-resolve --skip-log-bin \
    --lower-case-table-names=1 --character-set-server=utf8mb4 \
    --collation-server=utf8mb4_general_ci --max-allowed-packet=64M \
    --innodb-buffer-pool-size=256M --innodb-flush-log-at-trx-commit=2 &
mariadb_pid=$!
for _ in $(seq 1 60); do
    mariadb-admin --no-defaults --socket="$work/mysqld.sock" -uroot ping >/dev/null 2>&1 && break
    sleep 0.5
done
mariadb --no-defaults --socket="$work/mysqld.sock" -uroot <<'SQL'
CREATE USER 'KAVII'@'127.0.0.1' IDENTIFIED BY 'PRW1580';
CREATE USER 'KAVII'@'localhost' IDENTIFIED BY 'PRW1580';
GRANT ALL PRIVILEGES ON *.* TO 'KAVII'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO 'KAVII'@'localhost' WITH GRANT OPTION;
SQL

# SMTP: keeps every message it receives as a file.
smtp_port=$(free_port)
/usr/bin/python3 "$root/tests/support/smtp_server.py" --port "$smtp_port" \
    --dir "$work/mail" --ready "$work/smtp.ready" &
smtp_pid=$!
for _ in $(seq 1 40); do [ -f "$work/smtp.ready" ] && break; sleep 0.25; done
[ -f "$work/smtp.ready" ] || { echo "The SMTP test server did not start."; exit 1; }

# CUPS: a PDF printer as the default of a print queue of our own.
cups_start "$work/cups" || exit 1

export RENDAK_TEST_MYSQL_HOST="127.0.0.1:$db_port"
export RENDAK_REQUIRE_MARIADB=1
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
