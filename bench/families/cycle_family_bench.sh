#!/usr/bin/env bash
# Times the five dominating-cycle searches on every graph of the family collections in
# tests/data/families, one graph a run: processor seconds and peak memory per graph, or
# "-" when the run did not end within the limit of processor seconds. FAMILIES="flower
# random" takes only those families. With UNBOUNDED=1 the programs built on the
# unbounded reference are timed as well; PROGRAMS="cyclesearch1_unbounded ..." times only
# those programs. Once a program has not ended on a graph, it is not run on the family's
# graphs of as many vertices or more (their lines say "(skipped)"): the references take
# minutes there.
#
#   bench/families/cycle_family_bench.sh BIN [LIMIT_SECONDS]    (BIN: e.g. build-rel/bin)
#
# Prints one tab-separated line per graph and program:
#   family  graph  vertices  program  seconds  peak_kB  console_line
set -euo pipefail
bin=$(cd "$1" && pwd)
limit=${2:-60}
families=$(cd "$(dirname "$0")/../../tests/data/families" && pwd)
. "$(dirname "$0")/family_records.sh"
programs=(cyclesearch1 cyclesearch2 cyclesearch3 cyclesearch2x cyclesearch3x)
input_of() {
  case $1 in
    cyclesearch1*) echo s26_c4.c ;;
    cyclesearch2x* | cyclesearch3x*) echo s30_26251.c ;;
    cyclesearch2*) echo s30_c4.c ;;
    cyclesearch3*) echo s28_c4.c ;;
  esac
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for family in ${FAMILIES:-goldberg flower loupekine petersen random dot_snarks}; do
  declare -A over=()  # per program: the fewest vertices it did not end on
  for record in $(split_family "$families/$family.c" "$work"); do
    vertices=$(record_vertices "$work/$record.rec")
    for program in ${PROGRAMS:-"${programs[@]}" ${UNBOUNDED:+$(printf '%s_unbounded ' "${programs[@]}")}}; do
      if [[ -n ${over[$program]:-} ]] && (( vertices >= over[$program] )); then
        printf '%s\t%s\t%s\t%s\t-\t-\t(skipped)\n' "$family" "$record" "$vertices" "$program"
        continue
      fi
      run=$work/run
      rm -rf "$run" && mkdir "$run"
      cp "$work/$record.rec" "$run/$(input_of "$program")"
      # The limit is on processor time, so that a run on a busy machine gets its share;
      # the wall-clock limit only stops a run that waits for the processor that long.
      if (cd "$run" && ulimit -t "$limit" && timeout $((10 * limit)) \
            /usr/bin/time -f "%U %M" -o time.txt "$bin/$program" > console.txt 2> /dev/null); then
        read -r seconds peak < <(tail -n 1 "$run/time.txt")
        console=$(tail -n 1 "$run/console.txt" | tr -d '\r')
      else
        seconds=-; peak=-; console="(over ${limit} s)"
        over[$program]=$vertices
      fi
      printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$family" "$record" "$vertices" "$program" \
        "$seconds" "$peak" "$console"
    done
  done
  rm -f "$work"/*.rec
  unset over
done
