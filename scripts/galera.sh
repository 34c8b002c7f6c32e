#!/usr/bin/env bash
# A throw-away 3-node MariaDB Galera cluster on loopback for the cluster tests
# and the cluster benchmark. Each node has its own data folder and ports under
# DIR; the nodes run as the mysql user when started by root (the rsync state
# transfer refuses root).
#
#   galera.sh start DIR      start the cluster; DIR/hosts holds "127.0.0.1:port" per node
#   galera.sh stop DIR       stop every node and remove DIR
#   galera.sh kill DIR N     kill node N (1-3) at once, as a crash would
#   galera.sh restart DIR N  start node N again; it rejoins the cluster
#   galera.sh hang DIR N     stop node N (SIGSTOP), as a hung server would
#   galera.sh wake DIR N     let a hung node N go on (SIGCONT)
set -euo pipefail
source "$(dirname "$0")/common.sh"

cmd=${1:?usage: galera.sh start|stop|kill|restart DIR [N]}
dir=${2:?usage: galera.sh start|stop|kill|restart DIR [N]}

as_owner=()
[ "$(id -u)" -eq 0 ] && as_owner=(runuser -u mysql --)

node_pid() { cat "$dir/node$1/mysqld.pid" 2>/dev/null || true; }

ping_node() {
    mariadb --no-defaults --socket="$dir/node$1/mysqld.sock" -uroot -N -e \
        "SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME='WSREP_READY'" \
        2>/dev/null | grep -q ON
}

start_node() { # N [--wsrep-new-cluster]
    local n=$1 ports
    read -r -a ports <"$dir/ports"
    local sql=${ports[$(((n - 1) * 4))]} gcomm=${ports[$(((n - 1) * 4 + 1))]}
    local ist=${ports[$(((n - 1) * 4 + 2))]} sst=${ports[$(((n - 1) * 4 + 3))]}
    local peers="127.0.0.1:${ports[1]},127.0.0.1:${ports[5]},127.0.0.1:${ports[9]}"
    local user=()
    [ "$(id -u)" -eq 0 ] && user=(--user=mysql)
    setsid mariadbd --no-defaults "${user[@]}" --datadir="$dir/node$n/data" --tmpdir="$dir/node$n/tmp" \
        --socket="$dir/node$n/mysqld.sock" --pid-file="$dir/node$n/mysqld.pid" \
        --log-error="$dir/node$n/mysqld.err" --bind-address=127.0.0.1 --port="$sql" \
        --skip-name-resolve --lower-case-table-names=1 --character-set-server=utf8mb4 \
        --collation-server=utf8mb4_general_ci --max-allowed-packet=64M \
        --innodb-buffer-pool-size=128M --innodb-flush-log-at-trx-commit=2 \
        --innodb-log-file-size=48M --binlog-format=ROW --innodb-autoinc-lock-mode=2 \
        --default-storage-engine=InnoDB --wsrep-on=ON \
        --wsrep-provider=/usr/lib/galera/libgalera_smm.so --wsrep-cluster-name=rendak \
        --wsrep-cluster-address="gcomm://$peers" --wsrep-node-address="127.0.0.1:$gcomm" \
        --wsrep-node-name="node$n" --wsrep-sst-method=rsync \
        --wsrep-sst-receive-address="127.0.0.1:$sst" \
        --wsrep-provider-options="base_port=$gcomm;ist.recv_addr=127.0.0.1:$ist;gcache.size=64M;pc.weight=1" \
        "${@:2}" </dev/null >/dev/null 2>&1 &
    for _ in $(seq 1 240); do
        ping_node "$n" && return 0
        sleep 0.5
    done
    echo "Galera node $n did not start:" >&2
    tail -n 30 "$dir/node$n/mysqld.err" >&2 || true
    return 1
}

case "$cmd" in
start)
    mkdir -p "$dir"
    ports=()
    for _ in $(seq 1 12); do ports+=("$(free_port)"); done
    echo "${ports[*]}" >"$dir/ports"
    # Temporary files in folders of their own: servers side by side must not meet in /tmp.
    for n in 1 2 3; do mkdir -p "$dir/node$n/data" "$dir/node$n/tmp"; done
    [ "$(id -u)" -eq 0 ] && chown -R mysql: "$dir" && chmod 755 "$dir"
    # The folders above DIR must let the mysql user through.
    p=$dir
    while [ "$(id -u)" -eq 0 ] && p=$(dirname "$p") && [ "$p" != / ]; do chmod o+x "$p"; done
    "${as_owner[@]}" mariadb-install-db --no-defaults --datadir="$dir/node1/data" --tmpdir="$dir/node1/tmp" \
        --auth-root-authentication-method=socket >"$dir/install.log" 2>&1 ||
        { cat "$dir/install.log"; exit 1; }
    start_node 1 --wsrep-new-cluster
    mariadb --no-defaults --socket="$dir/node1/mysqld.sock" -uroot <<'SQL'
CREATE USER 'KAVII'@'127.0.0.1' IDENTIFIED BY 'PRW1580';
CREATE USER 'KAVII'@'localhost' IDENTIFIED BY 'PRW1580';
GRANT ALL PRIVILEGES ON *.* TO 'KAVII'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO 'KAVII'@'localhost' WITH GRANT OPTION;
SQL
    start_node 2
    start_node 3
    read -r -a ports <"$dir/ports"
    echo "127.0.0.1:${ports[0]},127.0.0.1:${ports[4]},127.0.0.1:${ports[8]}" >"$dir/hosts"
    ;;
stop)
    for n in 3 2 1; do
        pid=$(node_pid "$n")
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    for n in 3 2 1; do
        pid=$(node_pid "$n")
        for _ in $(seq 1 60); do
            [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || break
            sleep 0.5
        done
        [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
    done
    rm -rf "$dir"
    ;;
kill)
    pid=$(node_pid "${3:?node}")
    [ -n "$pid" ] && kill -9 "$pid"
    while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    rm -f "$dir/node$3/mysqld.pid"
    ;;
restart)
    start_node "${3:?node}"
    ;;
hang)
    pid=$(node_pid "${3:?node}")
    [ -n "$pid" ] && kill -STOP "$pid"
    ;;
wake)
    pid=$(node_pid "${3:?node}")
    [ -n "$pid" ] && kill -CONT "$pid"
    ;;
*)
    echo "usage: galera.sh start|stop|kill|restart|hang|wake DIR [N]" >&2
    exit 2
    ;;
esac
