#!/usr/bin/env bash
# Static analysis of the programs' sources (graphtext/, cyclesearch/, pairsearch/, tools/):
# cppcheck, then clang-tidy with the checks of .clang-tidy. Fails on any finding that is not
# one of the explained ones below. clang-tidy takes the compiler options from the
# compile_commands.json of the plain build (BUILD_DIR, default build-plain), which the
# valgrind pass builds too; configuring it is enough here.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/builds.sh
build=${BUILD_DIR:-build-plain}
folders=(graphtext cyclesearch pairsearch tools)

for tool in cppcheck clang-tidy; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (apt-get install $tool)"; exit 1; }
done

# Findings looked at and left as they are; each line says why.
suppressions=$(mktemp)
trap 'rm -f "$suppressions"' EXIT
grep -v '^#' >"$suppressions" <<'LIST'
# Procedural style with plain loops over fixed tables is the design.
useStlAlgorithm
# The 64 KiB file buffers are filled before any byte of them is read.
uninitMemberVar:graphtext/text_file.h
# A wrap-around guard of the 32-bit search stamp: it turns true after 2^32 searches.
knownConditionTrueFalse:cyclesearch/dead_states.cpp
knownConditionTrueFalse:cyclesearch/dead_states.h
# The depth-first search is one static object per set width (zero-initialised, its tables
# filled for each search before they are read), kept between searches to reuse its tables.
uninitMemberVarPrivate:cyclesearch/path_search.cpp
unassignedVariable:cyclesearch/path_search.cpp
# The flush registry keeps writable pointers; a const parameter would need a cast back.
constParameter:graphtext/failure.cpp
# bipartite and colour of the search's working copy are set by is_bipartite before any
# read (through the graph operations template, which cppcheck does not follow).
uninitvar:pairsearch/verdicts.cpp
uninitStructMember:pairsearch/verdicts.cpp
unusedStructMember:pairsearch/verdicts.cpp
# fail_input is [[noreturn]]: the pointer is never used when it is null.
nullPointerRedundantCheck:tools/cycledraw.cpp
nullPointerRedundantCheck:tools/support/graph6_files.cpp
# The usage failures hand their va_list to vfail_usage, which ends the program.
va_end_missing:graphtext/command_line.cpp
va_end_missing:tools/support/graph6_tool.cpp
LIST

echo "== cppcheck"
cppcheck --enable=warning,style,performance,portability --std=c++20 --language=c++ \
  --inline-suppr --suppressions-list="$suppressions" --error-exitcode=1 --quiet \
  -I graphtext -I cyclesearch -I pairsearch -I tools/support "${folders[@]}"

echo "== clang-tidy"
configure_build "$build" plain
find "${folders[@]}" -name '*.cpp' -print0 | sort -z |
  xargs -0 -n 4 -P "$(nproc)" clang-tidy -p "$build" --quiet 2> >(grep -v -e 'warnings generated' -e '^Suppressed' -e 'Use -header-filter' >&2)
echo "static analysis: no finding"
