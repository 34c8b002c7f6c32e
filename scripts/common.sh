# Shared by the scripts: where things are, and the build.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}

build_project() {
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j "${RENDAK_JOBS:-$(nproc)}" "$@"
}

# The program and the database tool only, without the tests and benchmarks.
build_program() {
    build_project --target rendak rendak-dbinit
}

free_port() {
    /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}
