#!/usr/bin/env bash
# Times pairsearch and pairsearchx, as whole program runs, on records past the verdict
# tables and on the family graphs, one row per file and size:
#   data/wide_random.c         random cubic graphs around a dominating cycle
#                              (random_cycle_graphs.py, seeds 100..109), 5 each of 28,
#                              36, 42 and 49 chords, and of 47+1, 45+2, 43+3, 35+7, 25+12
#                              and 13+18 chords + vertices off the cycle (28 to 49 items)
#   data/wide_random_hamiltonian.c  20 more with 49 chords (seed 1): harder records
#   data/family_<name>_dom.c   family graphs of tests/data/families with the dominating
#                              cycle of fewest fork centres that make_cycle_records.py
#                              finds in a minute per family (up to 60 vertices)
# For each group of records of one vertex count: seconds per record of each program (the
# quickest of RUNS runs, default 3), the slowest record of pairsearch, the peak memory, and
# the literal search's seconds per record where it finishes (up to 15 items).
# usage: wide_bench.sh <program folder>   (pairsearch, pairsearchx and pair_bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:?program folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The records of a file with n vertices and a cycle of length L, 7 lines each.
records_with() {
  awk -v n="$2" -v L="$3" 'BEGIN { RS = "\r\n"; ORS = "\r\n" }
       { line[NR % 7] = $0 }
       NR % 7 == 0 { if (line[2] == n && line[6] == L) for (i = 1; i <= 7; ++i) print line[i % 7] }' "$1"
}

# Seconds and peak kB of the quickest of $RUNS runs of a program in $work.
run() {
  local best="" kb=0
  for ((k = 0; k < ${RUNS:-3}; ++k)); do
    read -r s m < <(cd "$work" && /usr/bin/time -f "%e %M" "$bin/$1" 2>&1 >/dev/null | tail -1)
    if [[ -z $best ]] || awk -v a="$s" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$s; fi
    (( m > kb )) && kb=$m
  done
  echo "$best $kb"
}

printf "%-24s %4s %4s %7s %12s %12s %14s %9s %9s\n" file n N records pairsearch pairsearchx "slowest record" "peak MB" literal
for file in "$here"/data/wide_random*.c "$here"/data/family_*_dom.c; do
  while read -r n L; do
    records_with "$file" "$n" "$L" > "$work/s30_c4_dom_vyb.c"
    cp "$work/s30_c4_dom_vyb.c" "$work/s30_26251_dom.c"
    count=$(( $(grep -c "" "$work/s30_c4_dom_vyb.c") / 7 ))
    N=$(( (L - 3 * (n - L)) / 2 + n - L ))
    read -r t1 m1 < <(run pairsearch)
    read -r t2 m2 < <(run pairsearchx)
    literal=$("$bin/pair_bench" --literal-per-record "$work/s30_c4_dom_vyb.c")
    slowest=0
    for ((r = 1; r <= count; ++r)); do
      awk -v r="$r" 'BEGIN { RS = "\r\n"; ORS = "\r\n" } NR > (r - 1) * 7 && NR <= r * 7' \
        "$work/s30_26251_dom.c" > "$work/s30_c4_dom_vyb.c"
      read -r t m < <(run pairsearch)
      slowest=$(awk -v a="$t" -v b="$slowest" 'BEGIN { print (a > b ? a : b) }')
    done
    printf "%-24s %4d %4s %7d %12.4f %12.4f %14.2f %9.1f %9s\n" "$(basename "$file")" "$n" "$N" "$count" \
      "$(awk -v t="$t1" -v c="$count" 'BEGIN { print t / c }')" \
      "$(awk -v t="$t2" -v c="$count" 'BEGIN { print t / c }')" "$slowest" \
      "$(awk -v a="$m1" -v b="$m2" 'BEGIN { print (a > b ? a : b) / 1024 }')" "$literal"
  done < <(awk 'BEGIN { RS = "\r\n" } NR % 7 == 2 { n = $1 } NR % 7 == 6 { print n, $1 }' "$file" | sort -n | uniq)
done
