#!/usr/bin/env bash
# install_test.sh CHECK CMAKE SOURCE BUILD
#
#   ProgramsIntoAPrefix         `cmake --install BUILD --prefix P` puts exactly the twelve
#                               programs, the tools, inparts and its former name
#                               run-parts.sh into P/bin and their manual pages into
#                               P/share/man/man1, and the installed cyclestudy and
#                               inparts run the installed programs without being told
#                               where they are.
#   ManPages                    every installed program and tool has a manual page that
#                               man finds under the prefix and renders without a warning.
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
    graphimport graphexport cycledraw cyclereport graphfamilies cyclestudy partwork inparts run-parts.sh | sort)
  local expected_files
  expected_files=$( (sed 's|^|bin/|' <<<"$expected"
    grep -v '^run-parts\.sh$' <<<"$expected" | sed 's|^\(.*\)$|share/man/man1/\1.1|') | sort)
  installed=$(cd "$scratch/prefix" && find . -type f | sed 's|^\./||' | sort)
  [[ $installed == "$expected_files" ]] ||
    fail "installed files differ from the expected ones:$(diff <(echo "$installed") <(echo "$expected_files"))"
  for file in $expected; do
    [[ -x $scratch/prefix/bin/$file ]] || fail "bin/$file is not executable"
  done

  # The installed cyclestudy runs the installed programs beside it: its search writes
  # what the program writes.
  mkdir "$scratch/one"
  cp "$source/samples/s26_c4.c" "$scratch/one/"
  (cd "$scratch/one" && "$scratch/prefix/bin/cyclesearch1" >console.txt)
  (cd "$scratch" && PATH=/usr/bin:/bin "$scratch/prefix/bin/cyclestudy" -q --no-plots --forks 1 \
     "$source/samples/s26_c4.c" study >/dev/null 2>study.txt) ||
    fail "the installed cyclestudy failed: $(cat "$scratch/study.txt")"
  cmp "$scratch/one/s26_c4_dom.c" "$scratch/study/s26_c4_dom.c" ||
    fail "cyclestudy over the installed programs wrote another result file"

  # The installed script, started from elsewhere with a PATH that knows no build, runs
  # the programs beside it: two parts give what one run of the program gives.
  if ! parallel --will-cite --version 2>/dev/null | grep -q 'GNU parallel'; then
    echo "GNU parallel is not installed: the installed inparts is not run"
    return
  fi
  mkdir "$scratch/parts"
  (cd "$scratch/parts" && PATH=/usr/bin:/bin "$scratch/prefix/bin/inparts" -n 2 \
     cyclesearch1 "$source/samples/s26_c4.c" >console.txt 2>stderr.txt) ||
    fail "the installed inparts failed: $(cat "$scratch/parts/stderr.txt")"
  cmp "$scratch/one/s26_c4_dom.c" "$scratch/parts/s26_c4_dom.c" ||
    fail "inparts over the installed programs wrote another result file"
  cmp "$scratch/one/console.txt" "$scratch/parts/console.txt" ||
    fail "inparts over the installed programs printed other console lines"
}

ManPages() {
  "$cmake" --install "$build" --prefix "$scratch/prefix" >/dev/null
  command -v man >/dev/null || fail "man is not installed (Debian package man-db)"
  local program page found warnings
  for program in $(cd "$scratch/prefix/bin" && ls); do
    [[ $program == run-parts.sh ]] && continue
    page=$scratch/prefix/share/man/man1/$program.1
    found=$(MANPATH=$scratch/prefix/share/man man -w "$program") ||
      fail "man -w $program finds no page under the prefix"
    [[ $found == "$page" ]] || fail "man -w $program finds $found, not $page"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$program.1 renders with warnings: $warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^SYNOPSIS" ||
      fail "$program.1 renders without a SYNOPSIS"
    grep -q "^\.B $program\b" "$page" || fail "the synopsis of $program.1 does not name $program"
  done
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
