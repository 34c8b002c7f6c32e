#!/usr/bin/env bash
# Runs a test on a real X server (Xvfb) of RENDAK_SCREEN_SIZE (1024x768 unless
# set), with the openbox window manager ("openbox") or with none ("none"): a
# real window manager frames the windows (title bar above, border and bottom
# edge below), the offscreen platform does not. With RENDAK_BUSY_LOOPS=N, N
# busy loops keep the processors loaded meanwhile, so that the server, the
# manager and the test answer each other late, as on a busy desktop. Further
# arguments go to the test. Skipped (77) when the server or the manager is
# missing.
set -u
test=$1
manager=$2
shift 2
size=${RENDAK_SCREEN_SIZE:-1024x768}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }
if [ "$manager" != none ]; then
    command -v "$manager" >/dev/null || { echo "$manager is not installed"; exit 77; }
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/rendak-x.XXXXXX")
server_pid=""
manager_pid=""
busy_pids=()
stop() {
    for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null; done
    [ -n "$manager_pid" ] && kill "$manager_pid" 2>/dev/null && wait "$manager_pid" 2>/dev/null
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
    return 0
}
trap stop EXIT
# The server picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server_pid=$!
for _ in $(seq 1 40); do [ -s "$work/display" ] && break; sleep 0.25; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
if [ "$manager" != none ]; then
    options=()
    [ "$manager" = openbox ] && options=(--sm-disable)
    "$manager" "${options[@]}" >"$work/manager.log" 2>&1 &
    manager_pid=$!
    # The manager is ready once it names itself on the root window.
    for _ in $(seq 1 40); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.25
    done
fi
for _ in $(seq 1 "${RENDAK_BUSY_LOOPS:-0}"); do
    (while :; do :; done) &
    busy_pids+=($!)
done
"$test" "$@"
