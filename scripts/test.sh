#!/usr/bin/env bash
# Checks the formatting, builds the programs and the test suites with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; then the end-to-end tests once more with
# every program under valgrind, the static analysis (cppcheck, clang-tidy), and a build of
# everything with clang++. Every build stops on a compiler warning. First it makes sure
# that the packages it needs are installed (as root it installs them; otherwise it prints
# the apt-get line and stops).
#
#   scripts/test.sh            QUICK=1 scripts/test.sh: the test suites only
#
# Build folders: build-test (sanitizers, suites), build-plain (the programs without
# sanitizers, for valgrind and clang-tidy) and build-clang.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/builds.sh

# What the builds and the tests use: "package:probe[:optional]" (scripts/packages.sh).
TEST_PACKAGES=(
  cmake:cmake
  g++:g++
  make:make
  libgtest-dev:/usr/include/gtest/gtest.h
  graphviz:neato          # cycledraw renders its drawings
  gnuplot-nox:gnuplot     # cyclereport draws its plots
  python3:/usr/bin/python3        # checks graphexport's JSON Lines and CSV with networkx
  python3-networkx:/usr/lib/python3/dist-packages/networkx/__init__.py
  parallel:parallel       # scripts/inparts
  rsync:rsync             # inparts with remote parts
  slurmctld:/usr/sbin/slurmctld   # inparts under Slurm, on a one-node Slurm of its own
  slurmd:/usr/sbin/slurmd
  munge:munge
  valgrind:valgrind
  cppcheck:cppcheck
  cadical:cadical         # the SAT solver the 2DBP tests compare with past 27 items
  man-db:man              # the install test finds and renders the manual pages
  clang-tidy:clang-tidy
  clang-format:clang-format
  clang:clang++           # everything must build warning-free with clang++ too
  ccache:ccache:optional
)
need_packages scripts/test.sh "${TEST_PACKAGES[@]}"

# phase NAME COMMAND...: runs a phase and says how long it took.
phase() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

jobs=$(nproc)
tests=${BUILD_DIR:-build-test}
plain=${PLAIN_BUILD_DIR:-build-plain}
phase "format check" bash scripts/format-check.sh
configure_build "$tests" test
phase "sanitizer build" cmake --build "$tests" -j"$jobs"
phase "test suites" ctest --test-dir "$tests" -j"$jobs" --no-tests=error --output-on-failure

if [ -z "${QUICK:-}" ]; then
  phase "valgrind pass" env SUITE_BUILD_DIR="$tests" BUILD_DIR="$plain" bash scripts/valgrind.sh
  phase "static analysis" env BUILD_DIR="$plain" bash scripts/static-analysis.sh
  clang=${CLANG_BUILD_DIR:-build-clang}
  configure_build "$clang" clang
  phase "clang++ build" cmake --build "$clang" -j"$jobs"
fi
echo "== all passed in $SECONDS s"
