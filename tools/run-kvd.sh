#!/bin/sh
# Builds kvd, points a new user's profile at the program directory of the
# build, and starts the program.
set -e
cd "$(dirname "$0")/.."
tools/install-packages.sh
# The same build as the test command, so that neither rebuilds the other's.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
progdir="$(pwd)/build/KORVEL/"
if [ -z "$(build/bin/kvd-profile get KORVEL KORVELDIR)" ]; then
    build/bin/kvd-profile set KORVEL KORVELDIR "$progdir"
    build/bin/kvd-profile set KORVEL KORVELINI "${progdir}KORVEL.INI"
fi
exec build/KORVEL/kvd "$@"
