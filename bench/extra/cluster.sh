#!/usr/bin/env bash
# Captures on a Galera cluster: two workstations on two nodes against one node,
# and the failures after the retries with four workstations on each node.
exec bash "$(dirname "$0")/../cluster" "${BUILD_DIR:?}"
