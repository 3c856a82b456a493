#!/usr/bin/env bash
# Regenerates the data of wide_bench.sh in data/ (records past the verdict tables):
#   wide_random.c              5 random cubic graphs around a dominating cycle for each of
#                              28, 36, 42, 49 chords and 47+1, 45+2, 43+3, 35+7, 25+12,
#                              13+18 chords + vertices off it (seeds 100..109)
#   wide_random_hamiltonian.c  20 random cubic graphs around a Hamiltonian cycle of 98
#                              vertices (49 chords, seed 1)
#   family_<name>_dom.c        the first graphs of each family of tests/data/families with
#                              the dominating cycle of fewest fork centres (0 to 3) that
#                              make_cycle_records.py finds; as many graphs as it handles in
#                              about a minute per family
# usage: make_wide_bench_data.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../..

seed=100
: > "$here/data/wide_random.c"
for shape in "28 0" "36 0" "42 0" "49 0" "47 1" "45 2" "43 3" "35 7" "25 12" "13 18"; do
  read -r chords forks <<<"$shape"
  python3 "$here/random_cycle_graphs.py" "$seed" "$chords" "$forks" 5 >> "$here/data/wide_random.c"
  seed=$((seed + 1))
done
python3 "$here/random_cycle_graphs.py" 1 49 0 20 > "$here/data/wide_random_hamiltonian.c"

for family in "petersen 9" "random 9" "flower 5" "goldberg 2" "loupekine 3" "dot_snarks 4"; do
  read -r name graphs <<<"$family"
  head -"$graphs" "$root/tests/data/families/$name.g6" |
    python3 "$root/tests/pairsearch/make_cycle_records.py" --forks 0 1 2 3 --fewest \
      > "$here/data/family_${name}_dom.c"
done
