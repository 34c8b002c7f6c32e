#!/usr/bin/env bash
# Many workstations capturing at once on one MariaDB server of its own
# (RENDAK_LOAD_WORKSTATIONS, 50 by default; RENDAK_LOAD_MAX_CONNECTIONS sets the
# server's limit). Fails when the server refused a workstation, unless
# RENDAK_LOAD_REFUSALS=1 asks for a run that shows refusals.
exec "${BUILD_DIR:?}/bench/tools/bench_load" "${RENDAK_LOAD_WORKSTATIONS:-50}"
