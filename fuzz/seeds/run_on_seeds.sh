#!/bin/sh
# run_on_seeds.sh TARGET SEEDS RUNS: runs a fuzz target over its seed corpus
# and then mutations of it, RUNS inputs in all; what it finds new goes to a
# scratch folder (in memory where there is one), so the seeds stay as the
# build made them. The targets' own options (no leak check, an input bound)
# come with them (fuzz/FuzzDefaults.cpp).
set -e
base=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
scratch=$(mktemp -d -p "$base")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/new" "$scratch/tmp"
TMPDIR="$scratch/tmp" "$1" -runs="$3" -print_final_stats=1 "$scratch/new" "$2"
