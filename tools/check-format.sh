#!/bin/sh
# Fails when a C++ file of the tree is not in the layout of .clang-format.
set -e
cd "$(dirname "$0")/.."
if [ -d .git ] || git rev-parse --git-dir >/dev/null 2>&1; then
    files=$(git ls-files '*.cpp' '*.h')
else
    files=$(find . -path ./build -prune -o -path ./build-fuzz -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
echo "$files" | xargs clang-format --dry-run --Werror
