#!/bin/sh
# Builds kvd and its distribution folder, installs it for this user (a first
# time, or again when the build is newer; the user's settings, accesses and
# files stay), and starts the installed program.
set -e
cd "$(dirname "$0")/.."
tools/install-packages.sh
# The same build as the test command, so that neither rebuilds the other's.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
build="$(pwd)/build/KORVEL/"
target="$(build/bin/kvd-profile get KORVEL KORVELDIR)"
# A profile that names the build's own program directory dates from before
# the installer; the installation goes beside it then.
if [ -z "$target" ] || [ "$target" = "$build" ]; then
    target="${XDG_DATA_HOME:-$HOME/.local/share}/korvel/KORVEL/"
fi
if [ ! -x "${target}kvd" ] || [ build/DISK/kvd -nt "${target}kvd" ]; then
    mkdir -p "$(dirname "$target")"
    build/DISK/install --target "$target"
fi
exec "${target}kvd" "$@"
