#!/bin/sh
# Runs the whole test suite of one build folder, as `make test` does:
#
#   tests/runsuite.sh BUILD [LOCALE]
#
# Each run gets private settings, data and runtime folders. With LOCALE
# (e.g. de_DE.UTF-8) every test runs in that locale. A build made with
# sanitizers runs with them stopping at the first error.
set -u
build=$1
loc=${2:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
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
cd "$build" && ctest -j"${CTEST_JOBS:-$(nproc)}" --output-on-failure
