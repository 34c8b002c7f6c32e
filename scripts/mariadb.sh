# A throw-away MariaDB server on loopback, for the tests and the benchmarks.
# Source it (after common.sh), then:
#   mariadb_start FOLDER   starts a server whose files live in FOLDER, makes the
#                          test user and exports RENDAK_TEST_MYSQL_HOST
#   mariadb_stop           stops it (safe to call when none was started)
# The caller removes FOLDER and calls mariadb_stop whatever the outcome (trap).

mariadb_pid=""

mariadb_start() {
    local work=$1
    local db_port
    db_port=$(free_port)
    local run_as=()
    [ "$(id -u)" -eq 0 ] && run_as=(--user=root)
    # Temporary tables in a folder of its own: servers started side by side
    # must not meet in /tmp.
    mkdir -p "$work/tmp"
    mariadb-install-db --no-defaults "${run_as[@]}" --datadir="$work/db" --tmpdir="$work/tmp" \
        --auth-root-authentication-method=socket >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; return 1; }
    mariadbd --no-defaults "${run_as[@]}" --datadir="$work/db" --tmpdir="$work/tmp" \
        --socket="$work/mysqld.sock" \
        --pid-file="$work/mysqld.pid" --log-error="$work/mysqld.err" \
        --bind-address=127.0.0.1 --port="$db_port" --skip-name-resolve --skip-log-bin \
        --lower-case-table-names=1 --character-set-server=utf8mb4 \
        --collation-server=utf8mb4_general_ci --max-allowed-packet=64M \
        --innodb-buffer-pool-size=256M --innodb-flush-log-at-trx-commit=2 &
    mariadb_pid=$!
    local ready=""
    for _ in $(seq 1 60); do
        if mariadb-admin --no-defaults --socket="$work/mysqld.sock" -uroot ping >/dev/null 2>&1; then
            ready=1
            break
        fi
        sleep 0.5
    done
    [ -n "$ready" ] || { echo "The MariaDB server did not start."; cat "$work/mysqld.err" 2>/dev/null; return 1; }
    mariadb --no-defaults --socket="$work/mysqld.sock" -uroot <<'SQL'
CREATE USER 'KAVII'@'127.0.0.1' IDENTIFIED BY 'PRW1580';
CREATE USER 'KAVII'@'localhost' IDENTIFIED BY 'PRW1580';
GRANT ALL PRIVILEGES ON *.* TO 'KAVII'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO 'KAVII'@'localhost' WITH GRANT OPTION;
SQL
    export RENDAK_TEST_MYSQL_HOST="127.0.0.1:$db_port"
}

mariadb_stop() {
    if [ -n "$mariadb_pid" ]; then
        kill "$mariadb_pid" 2>/dev/null && wait "$mariadb_pid" 2>/dev/null
        mariadb_pid=""
    fi
    return 0
}
