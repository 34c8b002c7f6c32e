#!/usr/bin/env bash
# Many workstations capturing at once on one MariaDB server of its own
# (RENDAK_LOAD_WORKSTATIONS, 50 by default).
exec "${BUILD_DIR:?}/bench/tools/bench_load" "${RENDAK_LOAD_WORKSTATIONS:-50}"
