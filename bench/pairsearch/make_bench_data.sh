#!/usr/bin/env bash
# Regenerates the benchmark data in data/:
#   s30_c4_dom_3000.c       the first 3000 snarks of s30_c4.g6 (30 vertices), each with
#                           the dominating cycle of fewest fork centres (all have one of
#                           29 vertices, so 14 items) found by make_cycle_records.py
#   no_pair.c               for N = 10..27 items, the first graph without a pair among 40
#                           random graphs of random_cycle_graphs.py (seed N, ceil(N/2)
#                           forks)
#   s30_26251_dom_sample.c  records 1, 27181, 54361, ... (200 records, every 27180th) of
#                           the all-choices output of cyclesearch2x over all 28399
#                           snarks on 30 vertices (5436194 records, 2 GB; made in a
#                           scratch folder and deleted)
#   s36_first10_dom.c       the all-choices output of cyclesearch2x over the first 10
#                           snarks of the public sample on 36 vertices (3085 records);
#                           skipped unless the cyclesearch2x given takes reduced graphs of
#                           28 vertices
# usage: make_bench_data.sh <snark folder> <program folder>
#   The snark folder holds s30_c4.g6 and s30_c4.c (the 28399 snarks on 30 vertices as
#   graph6 and in the collection format) and s36_first10.c (the first 10 snarks on 36
#   vertices in the collection format); the program folder pairsearch and cyclesearch2x.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
snarks=$(cd "${1:?snark folder}" && pwd)
bin=$(cd "${2:?program folder}" && pwd)

head -3000 "$snarks/s30_c4.g6" |
  python3 "$here/../../tests/pairsearch/make_cycle_records.py" --forks 1 2 3 --fewest \
    > "$here/data/s30_c4_dom_3000.c"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$here/data/no_pair.c"
for N in $(seq 10 27); do
  forks=$(( (N + 1) / 2 ))
  python3 "$here/random_cycle_graphs.py" "$N" $((N - forks)) "$forks" 40 > "$work/s30_c4_dom_vyb.c"
  (cd "$work" && "$bin/pairsearch" > /dev/null)
  first=$(head -1 "$work/protokol_vyb.txt" | cut -d' ' -f1 | tr -d '\r')
  # The record, renumbered by its N.
  awk -v r="$first" -v N="$N" 'BEGIN { RS = "\r\n"; ORS = "\r\n" }
       NR == (r - 1) * 7 + 1 { print N; next }
       NR > (r - 1) * 7 && NR <= r * 7' "$work/s30_c4_dom_vyb.c" >> "$here/data/no_pair.c"
done

# Records of 7 lines: every 27180th from the first.
cp "$snarks/s30_c4.c" "$work/s30_26251.c"
(cd "$work" && "$bin/cyclesearch2x" > /dev/null)
awk 'BEGIN { RS = "\r\n"; ORS = "\r\n" }
     { r = int((NR - 1) / 7) } r % 27180 == 0 && r / 27180 < 200' \
  "$work/s30_26251_dom.c" > "$here/data/s30_26251_dom_sample.c"
rm -f "$work"/s30_26251*

cp "$snarks/s36_first10.c" "$work/s30_26251.c"
if (cd "$work" && "$bin/cyclesearch2x" > /dev/null); then
  cp "$work/s30_26251_dom.c" "$here/data/s36_first10_dom.c"
else
  echo "cyclesearch2x does not take the 36-vertex snarks: s36_first10_dom.c kept" >&2
fi
