#!/bin/sh
# Builds everything and runs every test, without a display and without
# touching the user's own settings.
set -e
cd "$(dirname "$0")/.."
tools/install-packages.sh
tools/check-format.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime" \
       HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The fuzz targets, built with clang and the sanitizers, each run over its
# seed corpus and a fixed number of mutations.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKVD_FUZZ=ON -DKVD_WITH_QT=OFF -DKVD_BENCH=OFF
cmake --build build-fuzz -j"$(nproc)" --target kvd_fuzz
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j"$(nproc)"
# The decoder and the renderer once more under the address and undefined-behaviour
# sanitizers with their alignment and pointer checks, which the fuzz build leaves
# out: the page image is packed, and its fields must never be reached through a
# pointer or reference of their own type.
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKVD_SANITIZE=ON -DKVD_WITH_QT=OFF -DKVD_BENCH=OFF
cmake --build build-sanitize -j"$(nproc)" --target test_decoder test_render kvd_tables kvd_fonts \
    kvd_rastel test_rastel_lacking
(cd build-sanitize/tests/decoder && ./test_decoder --gtest_brief=1)
(cd build-sanitize/tests/render && ./test_render --gtest_brief=1)
