#!/usr/bin/env bash
# install_test.sh CHECK CMAKE SOURCE BUILD
#
#   ProgramsIntoAPrefix         `cmake --install BUILD --prefix P` puts exactly the twelve
#                               programs, the tools, inparts and its former name
#                               run-parts.sh into P/bin, and the installed inparts runs the
#                               installed programs without being told where they are.
#   ConfigureWithoutGoogleTest  the tree configures without GoogleTest, with a note that
#                               the tests are left out, and has no tests.
set -euo pipefail
check=$1 cmake=$2 source=$3 build=$4
scratch=$(mktemp -d "${TMPDIR:-/tmp}/install-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

ProgramsIntoAPrefix() {
  "$cmake" --install "$build" --prefix "$scratch/prefix" >/dev/null
  local expected installed
  expected=$(printf '%s\n' cyclesearch1 cyclesearch2 cyclesearch2x cyclesearch3 cyclesearch3x \
    pairsearch pairsearchx cyclecheck graphpick graphsplit logmerge pairmerge \
    graphimport graphexport cycledraw cyclereport graphfamilies partwork inparts run-parts.sh | sort)
  installed=$(cd "$scratch/prefix" && find . -type f | sed 's|^\./||' | sort)
  [[ $installed == "$(sed 's|^|bin/|' <<<"$expected")" ]] ||
    fail "installed files differ from the expected ones:$(diff <(echo "$installed") <(sed 's|^|bin/|' <<<"$expected"))"
  for file in $expected; do
    [[ -x $scratch/prefix/bin/$file ]] || fail "bin/$file is not executable"
  done

  # The installed script, started from elsewhere with a PATH that knows no build, runs
  # the programs beside it: two parts give what one run of the program gives.
  if ! parallel --will-cite --version 2>/dev/null | grep -q 'GNU parallel'; then
    echo "GNU parallel is not installed: the installed inparts is not run"
    return
  fi
  mkdir "$scratch/one" "$scratch/parts"
  cp "$source/samples/s26_c4.c" "$scratch/one/"
  (cd "$scratch/one" && "$scratch/prefix/bin/cyclesearch1" >console.txt)
  (cd "$scratch/parts" && PATH=/usr/bin:/bin "$scratch/prefix/bin/inparts" -n 2 \
     cyclesearch1 "$source/samples/s26_c4.c" >console.txt 2>stderr.txt) ||
    fail "the installed inparts failed: $(cat "$scratch/parts/stderr.txt")"
  cmp "$scratch/one/s26_c4_dom.c" "$scratch/parts/s26_c4_dom.c" ||
    fail "inparts over the installed programs wrote another result file"
  cmp "$scratch/one/console.txt" "$scratch/parts/console.txt" ||
    fail "inparts over the installed programs printed other console lines"
}

ConfigureWithoutGoogleTest() {
  "$cmake" -S "$source" -B "$scratch/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DBUILD_BENCH=OFF >"$scratch/configure.txt" 2>&1 ||
    fail "configuring without GoogleTest failed: $(cat "$scratch/configure.txt")"
  grep -q 'GoogleTest was not found (Debian: libgtest-dev): the tests are not built' \
    "$scratch/configure.txt" || fail "no note that the tests are left out: $(cat "$scratch/configure.txt")"
  [[ ! -e $scratch/build/CTestTestfile.cmake ]] || fail "the tree without GoogleTest has tests"
}

"$check"
