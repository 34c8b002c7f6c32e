#!/usr/bin/env bash
# Captures on a Galera cluster: two workstations on two nodes against one node.
exec bash "$(dirname "$0")/../cluster" "${BUILD_DIR:?}"
