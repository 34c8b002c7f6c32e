#!/usr/bin/env bash
# Installs the Debian packages the project needs that are not there yet.
# Usage: scripts/deps.sh [build|test]   (test adds the servers the test run starts)
set -euo pipefail
want=(build-essential cmake ninja-build pkg-config
      qt6-base-dev libqt6sql6-sqlite libqt6sql6-mysql libqt6sql6-odbc tdsodbc unixodbc
      libcurl4-openssl-dev libhunspell-dev hunspell-en-gb hunspell-en-us
      libxlsxwriter-dev libsqlite3-dev fonts-liberation2 sqlite3 xvfb xauth libxcb1-dev
      libreoffice-writer-nogui python3-uno)
if [ "${1:-build}" = test ]; then
  want+=(mariadb-server mariadb-client python3-aiosmtpd poppler-utils clang-format python3
         galera-4 rsync)
  want+=(cups cups-client printer-driver-cups-pdf) # the print tests' own queue
  want+=(libreoffice-calc-nogui) # the report tests open the CSV and XLSX exports
  want+=(openbox x11-utils) # the screen-fit test on an X server with a window manager
fi
missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
# The distribution starts MariaDB as a service on install; the tests run their own server.
if printf '%s\n' "${missing[@]}" | grep -qx mariadb-server; then
  $SUDO systemctl disable --now mariadb >/dev/null 2>&1 || $SUDO service mariadb stop >/dev/null 2>&1 || true
fi
