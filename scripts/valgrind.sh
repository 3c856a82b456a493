#!/usr/bin/env bash
# The end-to-end tests with every program run under valgrind (memcheck, full leak check):
# the programs of a plain RelWithDebInfo build (valgrind and the sanitizers do not mix),
# driven by the test suites of the sanitizer build, which scripts/test.sh has built
# already; the fault matrix and the small program tests of each suite, not the long runs
# or the differential comparisons. A memory error or leak makes valgrind end the program
# with status 99, which fails the test. Each suite runs in as many gtest shards as there
# are cores.
#
#   BUILD_DIR (default build-plain): the programs; SUITE_BUILD_DIR (default build-test):
#   the suites
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/builds.sh
build=${BUILD_DIR:-build-plain}
suites=${SUITE_BUILD_DIR:-build-test}
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)"; exit 1; }

configure_build "$build" plain
cmake --build "$build" -j"$(nproc)" >/dev/null
[ -f "$suites/CMakeCache.txt" ] || configure_build "$suites" test
cmake --build "$suites" -j"$(nproc)" --target fault_tests tools_tests pairsearch_tests cyclesearch_tests \
  import_tests >/dev/null

export E2E_PROGRAM_DIR=$(cd "$build" && pwd)/bin
# No gdb server: its shared-memory file would hit the small file-size limits of the tests.
export E2E_WRAPPER="valgrind --error-exitcode=99 --leak-check=full --quiet --vgdb=no"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
shards=$(nproc)
passed=0
failed=0

# run_suite SUITE FILTER: the tests of FILTER in SUITE, sharded.
run_suite() {
  local suite=$1 filter=$2 pids=() i
  for ((i = 0; i < shards; ++i)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
      "$suites/bin/$suite" --gtest_filter="$filter" --gtest_brief=1 >"$logs/$suite.$i" 2>&1 &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    local log="$logs/$suite.$i" ok=0 bad=0
    wait "${pids[$i]}" || bad=1
    ok=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\./\1/p' "$log")
    [ "$bad" -eq 0 ] || bad=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below:/\1/p' "$log")
    if [ "${bad:-1}" != 0 ]; then
      echo "---- $suite, shard $i:"
      cat "$log"
    fi
    passed=$((passed + ${ok:-0}))
    failed=$((failed + ${bad:-1}))
  done
}

run_suite fault_tests 'AllPrograms/FaultMatrix.*'
# Not the graph properties and family lists: they run no program but the generator's
# script, and take their time in the suite itself.
run_suite tools_tests '*:-GraphProperties.*:FamilyGraphs.*'
run_suite pairsearch_tests 'Pairsearch*:Pairsearchx*:*EmptyInput*:*MissingInput*:*BadRecordTest*'
# The graph6 tools, cyclereport and cycledraw (not the drawing of every sample graph, whose
# time goes to Graphviz).
run_suite import_tests 'CycleReport.*:Report/*:CycleDraw.CycleOn*:CycleDraw.Matchings*:Draw/*:Export/*:Import/*'
run_suite cyclesearch_tests 'EveryChoiceSearch*:OneForkSearch*:TwoForkSearch*:ReducedGraphTooLarge*:*UnfoundList*:*EmptyInput*:*MissingInput*:*ShortCyclesThroughCentres*'

echo "valgrind: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
