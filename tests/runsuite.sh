#!/bin/sh
# Runs the whole test suite of one build folder, as `make test` does:
#
#   tests/runsuite.sh BUILD [LOCALE]
#
# Each run gets private settings, data and runtime folders, and a new, empty
# TMPDIR, so a test that leans on what an earlier run left fails here too.
# With LOCALE (e.g. de_DE.UTF-8) every test runs in that locale. A build made
# with sanitizers runs with them stopping at the first error. The pictures the
# tests keep for looking at go to BUILD/test-shots/LOCALE, named at the end.
set -u
build=$1
loc=${2:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# User lp (the print queue's filters) must be able to pass through.
chmod 711 "$tmp"
mkdir -m 711 "$tmp/tmp"
export TMPDIR="$tmp/tmp"
shots=$(cd "$build" && pwd)/test-shots/${loc:-default}
rm -rf "$shots"
mkdir -p "$shots"
export CORVANE_SHOTS_DIR="$shots"
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
if [ -n "$loc" ]; then
    export LANG="$loc" LC_ALL="$loc" LANGUAGE=
fi
# A use-after-free or undefined behaviour fails its test. Leak checking is
# off: its tracer crashes now and then at the exit of a test program that
# has printed (a fault of the tracer, not of the program), which would make
# the run fail at random.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
echo "=== tests in $build, locale ${loc:-default} ==="
rc=0
(cd "$build" && ctest -j"${CTEST_JOBS:-$(nproc)}" --output-on-failure) || rc=$?
echo "Pictures kept for looking at: $shots"
exit $rc
