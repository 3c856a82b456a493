# Sourced by the scripts that build: the build folders they share, each configured one
# way, with ccache when it is installed.
#
#   configure_build FOLDER KIND
#
#   test     AddressSanitizer and UBSan, RelWithDebInfo: the programs and the test suites
#   plain    RelWithDebInfo without sanitizers, the programs only: the valgrind pass runs
#            them, clang-tidy reads its compile_commands.json
#   release  Release, the programs only (the demo)
#   clang    clang++, unoptimised, everything (programs, suites, benchmarks) built and
#            nothing run: the code must build warning-free with both compilers
#
# The test, plain and clang builds stop on any warning; the demo's does not, so that a
# newer compiler's new warning cannot keep a user from the programs.
#
# Only the clang kind builds the benchmarks.

BUILDS_SOURCE_TREE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

configure_build() {
  local folder=$1 kind=$2 options=(-DBUILD_BENCH=OFF)
  case $kind in
    test) options+=(-DSANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DWARNINGS_AS_ERRORS=ON) ;;
    plain) options+=(-DSANITIZE=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DWARNINGS_AS_ERRORS=ON) ;;
    clang)
      options=(-DCMAKE_CXX_COMPILER=clang++ -DSANITIZE=OFF -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON
               -DBUILD_BENCH=ON -DWARNINGS_AS_ERRORS=ON)
      ;;
    release) options+=(-DSANITIZE=OFF -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF) ;;
    *) echo "configure_build: unknown kind $kind" >&2; return 1 ;;
  esac
  if command -v ccache >/dev/null 2>&1; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths below the tree hashed relative to it, so that every clone shares the cache.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$BUILDS_SOURCE_TREE} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  fi
  cmake -S "$BUILDS_SOURCE_TREE" -B "$folder" "${options[@]}" >/dev/null
}
