#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what clang-format makes
# of it (the root .clang-format). Lists the files to run `clang-format -i` on.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 2; }
mapfile -t files < <(find . \( -path './build*' -o -path './.git' \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
bad=()
for f in "${files[@]}"; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("${f#./}")
done
if [ ${#bad[@]} -gt 0 ]; then
    echo "Not formatted (${#bad[@]} of ${#files[@]} files):"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "All ${#files[@]} sources are formatted."
