#!/usr/bin/env bash
# Times the 2DBP programs on every graph of the family collections in tests/data/families,
# one graph a run:
#   pairsearch   on the dominating cycle that cyclesearch1 gives the graph (one record);
#   pairsearchx  on every cycle that cyclesearch2x gives it (one record per two-fork
#                choice with a cycle), when cyclesearch2x ends within the time limit.
# Processor seconds per record and peak memory per program run, or "-" when a step did
# not end within the limit of processor seconds. FAMILIES="flower random" takes only those
# families, PROGRAMS=pairsearch only that program.
#
#   bench/families/pair_family_bench.sh BIN [LIMIT_SECONDS]    (BIN: e.g. build-rel/bin)
#
# Prints one tab-separated line per graph and program:
#   family  graph  vertices  program  records  items  seconds_per_record  peak_kB
set -euo pipefail
bin=$(cd "$1" && pwd)
limit=${2:-60}
families=$(cd "$(dirname "$0")/../../tests/data/families" && pwd)
. "$(dirname "$0")/family_records.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a program in $work/run within the limit of processor seconds (the wall-clock limit
# only stops a run that waits for the processor that long); prints "seconds peak_kB", or
# "- -".
timed() {
  if (cd "$work/run" && ulimit -t "$limit" && timeout $((10 * limit)) \
        /usr/bin/time -f "%U %M" -o time.txt "$bin/$1" > /dev/null 2> /dev/null); then
    tail -n 1 "$work/run/time.txt"
  else
    echo "- -"
  fi
}

# The records of a dominating-cycle file with a cycle, and the most items among them
# (chords and vertices off the cycle).
records_of() {
  awk 'BEGIN { RS = "\r\n" } NR % 7 == 2 { n = $1 } NR % 7 == 6 && $1 > 0 {
         ++count; off = n - $1; items = ($1 - 3 * off) / 2 + off; if (items > most) most = items }
       END { print count + 0, most + 0 }' "$1"
}

per_record() {
  awk -v s="$1" -v c="$2" 'BEGIN { if (s == "-" || c == 0) print "-"; else printf "%.4f\n", s / c }'
}

for family in ${FAMILIES:-goldberg flower loupekine petersen random dot_snarks}; do
  for record in $(split_family "$families/$family.c" "$work"); do
    vertices=$(record_vertices "$work/$record.rec")
    for program in ${PROGRAMS:-pairsearch pairsearchx}; do
      rm -rf "$work/run" && mkdir "$work/run"
      if [[ $program == pairsearch ]]; then
        cp "$work/$record.rec" "$work/run/s26_c4.c"
        read -r seconds _ < <(timed cyclesearch1)
        [[ $seconds != - ]] && mv "$work/run/s26_c4_dom.c" "$work/run/s30_c4_dom_vyb.c"
      else
        cp "$work/$record.rec" "$work/run/s30_26251.c"
        read -r seconds _ < <(timed cyclesearch2x)
      fi
      if [[ $seconds == - ]]; then
        printf '%s\t%s\t%s\t%s\t-\t-\t-\t-\n' "$family" "$record" "$vertices" "$program"
        continue
      fi
      input=$([[ $program == pairsearch ]] && echo s30_c4_dom_vyb.c || echo s30_26251_dom.c)
      read -r count items < <(records_of "$work/run/$input")
      read -r seconds peak < <(timed "$program")
      printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$family" "$record" "$vertices" "$program" \
        "$count" "$items" "$(per_record "$seconds" "$count")" "$peak"
    done
  done
  rm -f "$work"/*.rec
done
