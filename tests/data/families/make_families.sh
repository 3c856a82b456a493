#!/usr/bin/env bash
# Makes the family collections of this folder: graph6 lists by graphfamilies, collections
# by graphimport, each graph numbered as README.md says. Deterministic: the same lists on
# every machine (the random families draw from a fixed seed with a generator of their own).
#
#   BIN=build/bin bash tests/data/families/make_families.sh [OUTPUT_FOLDER]
set -euo pipefail
BIN=${BIN:-build/bin}
out=${1:-$(dirname "$0")}
mkdir -p "$out"

# family FILE NUMBER FAMILY SIZE...: one graph of the family, appended to FILE.g6 and, as
# record NUMBER, to FILE.c.
family() {
  local file=$1 number=$2
  shift 2
  "$BIN/graphfamilies" -q "$@" | tee -a "$out/$file.g6" | "$BIN/graphimport" -q -s "$number" >> "$out/$file.c"
}

# random FILE FAMILY N COUNT: COUNT graphs on N vertices, numbered 1000 N + 1, 1000 N + 2, ...
random_graphs() {
  local file=$1 kind=$2 n=$3 count=$4
  "$BIN/graphfamilies" -q "$kind" "$n" --count "$count" | tee -a "$out/$file.g6" |
    "$BIN/graphimport" -q -s $((1000 * n + 1)) >> "$out/$file.c"
}

for file in goldberg flower loupekine petersen random dot_snarks; do
  rm -f "$out/$file.g6" "$out/$file.c"
done
for k in 5 7 9 11; do family goldberg "$k" goldberg "$k"; done
for k in 5 7 9 11 13 15 17 19 21 23; do family flower "$k" flower "$k"; done
for k in 3 5 7 9 11; do family loupekine "$k" loupekine "$k"; done
for nk in 5:2 20:1 35:1 49:1 10:2 15:2 20:2 25:2 30:2 35:2 40:2 45:2 49:2 \
          10:3 14:3 20:3 26:3 32:3 38:3 44:3 49:3 24:5 36:7 48:11 49:10; do
  family petersen $((100 * ${nk%:*} + ${nk#*:})) petersen "$nk"
done
for n in 40 48 56 64 72 80 88 98; do random_graphs random random "$n" 3; done
for n in 42 50 58 66 74 82 90 98; do random_graphs dot_snarks dot-snarks "$n" 2; done
