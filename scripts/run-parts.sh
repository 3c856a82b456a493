#!/usr/bin/env bash
# run-parts.sh: runs one search program of the tool chain over parts of a collection in
# parallel (GNU parallel on this and other machines, or Slurm), each part in a folder of
# its own (the programs read and write fixed file names), and joins the result files, the
# protocols and the console lines in part order into what one run over the whole input
# gives. A part that finished leaves a mark, so that a run started again after an
# interruption reruns only the parts that did not finish.
set -euo pipefail
export LC_ALL=C
# The part commands are quoted for bash. GNU parallel runs them with $PARALLEL_SHELL,
# else with a shell it guesses; where $SHELL is unset (cron, batch systems) its remote
# jobs then end with status 0 without having run at all.
export PARALLEL_SHELL=${PARALLEL_SHELL:-$BASH}

me=$(basename "$0")
here=$(cd "$(dirname "$0")" && pwd)

usage() {
  cat <<EOF
Usage: $me [options] PROGRAM INPUT...

Runs PROGRAM (cyclesearch1, cyclesearch2, cyclesearch2x, cyclesearch3, cyclesearch3x,
pairsearch, pairsearchx) over parts of its input in parallel and joins the results in
part order: the result file, the protocol and the console lines equal those of one run
over the whole input, but for the elapsed time, which is the sum of the parts' times.
Options may stand before or after PROGRAM and the INPUTs; after '--' none is taken.

One INPUT is cut into parts at record boundaries, read as the programs read them: a
collection for the cycle searches, a dominating-cycle file for the 2DBP searches. A
record the programs would refuse stops the run before any part starts. Several INPUTs
are taken as parts already made, in the order given (graphsplit's parts, slices
converted by graphimport, ...); a warning tells when two of them hold the same graph
number, which the joined protocol's list could not tell apart.

Each part runs in its own folder part_001, part_002, ... of the work folder, with its
input under the program's fixed input name; a part is finished when its program ended
with status 0 and left its protocol complete, and it is then marked so. The joined
result file and protocol are written under the program's own names to the output
folder, replacing files of those names; the console lines of the parts go to standard
output. Progress (records done, rate, time left) goes to standard error.

A part that fails stops the run: nothing joined is written, the work folder is kept,
and the script ends with the part's exit status. Started again with the same program
and inputs (and output or work folder), the script takes up the work folder and reruns
only the parts that did not finish; different inputs or another build of the program
are refused. Remove the work folder to start afresh.

Options:
  -j, --jobs N           parts run at once on each machine (default: its cores); with
                         --slurm, tasks of the job array run at once (default: no limit)
                         or steps at once in an allocation (default: its tasks)
  -n, --parts N          cut the one INPUT into N parts (default: the jobs, or else
                         the local cores, the tasks of the Slurm allocation, or 100 for a
                         job array); fewer when the input has fewer records
  -o, --output DIR       where the joined result and protocol land (default: .)
      --slurm            run each part as a Slurm task: inside an allocation (salloc,
                         sbatch) as a job step, otherwise as a task of a job array that
                         the script submits and waits for; the work folder must be seen
                         by every node at the same path
      --slurm-option OPT an option for sbatch (job array) or srun (steps), such as
                         --partition=NAME, --time=2:00:00 or --mem=1G; may be repeated
  -S, --sshlogin LOGIN   run parts on LOGIN too (GNU parallel's --sshlogin; ":" is this
                         machine); may be repeated
      --sshloginfile FILE   the logins listed in FILE (GNU parallel's --sshloginfile)
      --shared           the part folders lie in a folder that every machine sees at
                         the same path; otherwise inputs and outputs of remote parts are
                         sent with rsync and the remote copies removed afterwards
      --bin DIR          where the programs are (default: this script's folder when
                         they are installed beside it, else build/bin beside its
                         folder); remote machines must have them at the same path
      --workdir DIR      where the part folders are made: a new or empty folder, or the
                         work folder of an interrupted run of the same program and inputs
                         (default: run-parts.PROGRAM in the output folder)
      --keep             keep the work folder after a successful run
      --progress-every S a progress line every S seconds (default: 1 on a terminal,
                         where the line is rewritten in place, else 60)
  -q, --quiet            no progress lines
  -h, --help             show this help

Needs GNU parallel (Debian package parallel) but with --slurm outside an allocation,
rsync on every machine for remote parts without --shared, and partwork, built with
the programs.
EOF
}

die() {
  echo "$me: $*" >&2
  exit 1
}

usage_error() {
  echo "$me: $*" >&2
  echo "Try '$me --help'." >&2
  exit 2
}

# ------------------------------------------------------------------ the programs' files

# Sets the file names and conventions of a search program: its input, result and
# protocol names, the kind of its input records, the protocol's wording, whether the
# protocol ends its (possibly empty) list with a line end, whether records are numbered
# by their position in the input, and whether a graph may have several console lines.
program_conventions() {
  records=graphs wording=cycles closing_line_end=yes by_position=no console_choices=no
  case "$1" in
    cyclesearch1) input_name=s26_c4.c result_name=s26_c4_dom.c protocol_name=protokol.txt ;;
    cyclesearch2) input_name=s30_c4.c result_name=s30_c4_dom.c protocol_name=protokol.txt ;;
    cyclesearch3) input_name=s28_c4.c result_name=s28_c4_dom.c protocol_name=protokol.txt ;;
    cyclesearch2x | cyclesearch3x)
      input_name=s30_26251.c result_name=s30_26251_dom.c protocol_name=protokol_26251.txt
      console_choices=yes
      # cyclesearch2x begins its protocol with the count line, cyclesearch3x with an
      # empty line.
      if [[ $1 == cyclesearch2x ]]; then closing_line_end=no; fi
      ;;
    pairsearch)
      input_name=s30_c4_dom_vyb.c result_name=s30_c4_2dbp_vyb.c protocol_name=protokol_vyb.txt
      records=cycles wording=pairs
      ;;
    pairsearchx)
      input_name=s30_26251_dom.c result_name=s30_26251_2dbp.c protocol_name=protokol_26251.txt
      records=cycles wording=pairs by_position=yes
      ;;
    *) return 1 ;;
  esac
}

# ------------------------------------------------------------------------------ options

jobs='' parts='' output=. bin='' workdir='' shared=no keep=no slurm=no quiet=no every=''
sshlogins=() slurm_options=() operands=()

# The value of an option given as "--opt value" or "--opt=value"; sets `value` and
# `shift_by`.
option_value() {
  local option=$1 next=${2-} has_next=$3
  if [[ $option == --*=* ]]; then
    value=${option#*=} shift_by=1
  elif [[ $has_next == yes ]]; then
    value=$next shift_by=2
  else
    usage_error "option ${option%%=*} needs a value"
  fi
}

while (($#)); do
  arg=$1
  has_next=no
  (($# > 1)) && has_next=yes
  shift_by=1
  case "$arg" in
    -h | --help) usage; exit 0 ;;
    -j | --jobs | --jobs=*) option_value "$arg" "${2-}" "$has_next"; jobs=$value ;;
    -j?*) jobs=${arg#-j} ;;
    -n | --parts | --parts=*) option_value "$arg" "${2-}" "$has_next"; parts=$value ;;
    -n?*) parts=${arg#-n} ;;
    -o | --output | --output=*) option_value "$arg" "${2-}" "$has_next"; output=$value ;;
    -S | --sshlogin | --sshlogin=*)
      option_value "$arg" "${2-}" "$has_next"; sshlogins+=(--sshlogin "$value") ;;
    --sshloginfile | --sshloginfile=*)
      option_value "$arg" "${2-}" "$has_next"; sshlogins+=(--sshloginfile "$value") ;;
    --bin | --bin=*) option_value "$arg" "${2-}" "$has_next"; bin=$value ;;
    --workdir | --workdir=*) option_value "$arg" "${2-}" "$has_next"; workdir=$value ;;
    --slurm-option | --slurm-option=*)
      option_value "$arg" "${2-}" "$has_next"; slurm_options+=("$value") ;;
    --progress-every | --progress-every=*)
      option_value "$arg" "${2-}" "$has_next"; every=$value ;;
    --slurm) slurm=yes ;;
    --shared) shared=yes ;;
    --keep) keep=yes ;;
    --progress) ;;  # progress is always shown now; kept for older command lines
    -q | --quiet) quiet=yes ;;
    --) shift; operands+=("$@"); break ;;
    -?*) usage_error "unknown option $arg" ;;
    *) operands+=("$arg") ;;
  esac
  shift "$shift_by"
done

((${#operands[@]} >= 2)) || usage_error "give a program and at least one input"
program=${operands[0]}
inputs=("${operands[@]:1}")
program_conventions "$program" ||
  usage_error "unknown program '$program' (one of cyclesearch1, cyclesearch2, cyclesearch2x, cyclesearch3, cyclesearch3x, pairsearch, pairsearchx)"

is_count() { [[ $1 =~ ^[1-9][0-9]*$ ]]; }
[[ -z $jobs ]] || is_count "$jobs" || usage_error "--jobs needs a positive whole number, not '$jobs'"
[[ -z $parts ]] || is_count "$parts" || usage_error "--parts needs a positive whole number, not '$parts'"
[[ -z $every ]] || [[ $every =~ ^([0-9]+\.?[0-9]*|\.[0-9]+)$ && ! $every =~ ^[0.]+$ ]] ||
  usage_error "--progress-every needs a positive number of seconds, not '$every'"
((${#inputs[@]} == 1)) || [[ -z $parts ]] ||
  usage_error "--parts cuts one input; several inputs are the parts themselves"
# The inputs are read twice (counted, then cut) and copied by byte ranges: files only.
for input in "${inputs[@]}"; do
  [[ ! -e $input || -f $input ]] ||
    usage_error "the input '$input' is not a regular file (a pipe or device cannot be cut; save it to a file first)"
  [[ -f $input && -r $input ]] || usage_error "cannot read the input '$input'"
done
[[ $shared == no || ${#sshlogins[@]} -gt 0 ]] || usage_error "--shared goes with --sshlogin or --sshloginfile"
[[ $slurm == no || ${#sshlogins[@]} -eq 0 ]] || usage_error "--slurm and --sshlogin do not go together"
[[ $slurm == yes || ${#slurm_options[@]} -eq 0 ]] || usage_error "--slurm-option goes with --slurm"

# Slurm inside an allocation runs steps with srun; outside, a job array with sbatch.
slurm_mode=none
if [[ $slurm == yes ]]; then
  slurm_mode=array
  [[ -n ${SLURM_JOB_ID-} ]] && slurm_mode=steps
  for tool in sbatch squeue scancel srun; do
    [[ $slurm_mode == steps || $tool != srun ]] || continue
    command -v "$tool" >/dev/null || die "$tool is not installed: Slurm's client commands are needed for --slurm"
  done
fi
if [[ $slurm_mode != array ]]; then
  parallel --will-cite --version 2>/dev/null | grep -q 'GNU parallel' ||
    die "GNU parallel is not installed (Debian package parallel)"
fi
if [[ -z $bin ]]; then
  bin=$here/../build/bin
  [[ -x $here/$program ]] && bin=$here
fi
[[ -d $bin ]] || die "no program folder $bin (build the programs, or give --bin)"
bin=$(cd "$bin" && pwd)
[[ -x $bin/$program ]] || die "no program $bin/$program (build it, or give --bin)"
# partwork: beside the programs, installed beside this script, or in the build.
partwork=''
for folder in "$bin" "$here" "$here/../build/bin"; do
  [[ -z $partwork && -x $folder/partwork ]] && partwork=$folder/partwork
done
[[ -n $partwork ]] || die "no partwork in $bin or $here (build it with the programs)"

mkdir -p "$output"
output=$(cd "$output" && pwd)
[[ -n $workdir ]] || workdir=$output/run-parts.$program
mkdir -p "$workdir"
workdir=$(cd "$workdir" && pwd)

# ------------------------------------------------------------- the work folder, resumed

# What decides the joined result: the program (its build) and the inputs' contents in
# order. A work folder is taken up only by a run of the same.
run_identity() {
  local sum
  sum=$(cksum <"$bin/$program") || die "cannot read $bin/$program"
  echo "program $program ${sum% *}"
  for input in "${inputs[@]}"; do
    sum=$(cksum <"$input") || die "cannot read the input '$input'"
    echo "input $sum"
  done
}

# One run at a time in a work folder. The lock is not handed down to the processes the
# script starts (9>&-), so that it ends with the script even where they go on.
if command -v flock >/dev/null; then
  exec 9>>"$workdir/lock"
  # A few seconds' grace: a short-lived child of a run just ended outright (a sleep, a
  # squeue) may still hold it.
  flock -w 3 9 || die "another run is using the work folder $workdir"
fi

identity=$(run_identity)
resumed=no
if [[ -f $workdir/run.txt ]]; then
  if [[ $(cat "$workdir/run.txt") != "$identity" ]]; then
    {
      echo "$me: the work folder $workdir holds parts of a run of other inputs or of another"
      echo "build of $program:"
      diff <(cat "$workdir/run.txt") <(echo "$identity") | sed -n 's/^</  was:/p; s/^>/  now:/p'
      echo "Remove it to start afresh, or give another --workdir."
    } >&2
    exit 1
  fi
  resumed=yes
elif [[ $(find "$workdir" -mindepth 1 -maxdepth 1 ! -name lock -print -quit) ]]; then
  die "the work folder $workdir is not empty"
else
  echo "$identity" >"$workdir/run.txt.new"
  mv -f "$workdir/run.txt.new" "$workdir/run.txt"
fi

# ------------------------------------------------------------------------ making parts

# The plan: one line per part, its folder and the first and last record of its input in
# it. partwork reads the inputs as the programs do and writes the part inputs; the plan
# is written last, so that it stands only when every part input is complete.
if [[ ! -f $workdir/parts.txt ]]; then
  rm -rf "$workdir"/part_* "$workdir/parts.txt.new"
  if [[ -z $parts ]]; then
    case $slurm_mode in
      none) parts=${jobs:-$(nproc)} ;;
      steps) parts=${jobs:-${SLURM_NTASKS:-1}} ;;
      array) parts=${jobs:-100} ;;
    esac
  fi
  cut_options=(--parts "$parts")
  [[ $records == cycles ]] && cut_options+=(--cycles)
  [[ $by_position == no ]] && cut_options+=(--check-numbers)
  status=0
  "$partwork" cut "${cut_options[@]}" "$workdir" "$input_name" "${inputs[@]}" \
    >"$workdir/parts.txt.new" 2>"$workdir/cut.txt" || status=$?
  if ((status != 0)); then
    echo "$me: the input cannot be cut into parts; no part was run:" >&2
    sed '/./s/^/  /' "$workdir/cut.txt" >&2
    rm -rf "$workdir"/part_* "$workdir/parts.txt.new" "$workdir/cut.txt" "$workdir/run.txt" \
      "$workdir/lock"
    rmdir "$workdir" 2>/dev/null || true
    exit "$status"
  fi
  rm -f "$workdir/cut.txt"
  mv -f "$workdir/parts.txt.new" "$workdir/parts.txt"
fi

part_count=0 part_folders=() part_sources=() record_total=0
while read -r folder first last number; do
  case "$folder" in
    part_*)
      part_count=$((part_count + 1))
      part_folders[part_count]=$folder
      if ((${#inputs[@]} == 1)); then
        part_sources[part_count]="records $first to $last of ${inputs[0]}"
      else
        part_sources[part_count]=${inputs[part_count - 1]}
      fi
      record_total=$((record_total + last - first + 1))
      ;;
    shared)
      # "shared I J NUMBER": inputs I and J both hold graph NUMBER.
      echo "$me: warning: ${inputs[first - 1]} and ${inputs[last - 1]} both hold graph $number" \
        "(and maybe more): the joined protocol's list of graph numbers cannot tell them apart;" \
        "number the slices apart (graphimport --start)" >&2
      ;;
  esac
done <"$workdir/parts.txt"

# ------------------------------------------------------------------------ running parts

# Runs the program in the current folder (a part folder) and marks the part finished
# when the program ended with status 0 and its protocol ends with the time line, after
# its files are on disk. The program's exit status is kept for the report of a failed
# part, written last: a part stopped while it was still marking its end (a failing part
# halts the others) reads as one that did not run to its end, not as a finished one
# with an incomplete protocol.
part_command() {
  local protocol result
  protocol=$(printf '%q' "$protocol_name") result=$(printf '%q' "$result_name")
  printf '%s' "rm -f done status; $(printf '%q' "$bin/$program") > console.txt; s=\$?; e=\$s;" \
    " if [ \$s = 0 ]; then" \
    " if tail -n 1 $protocol | grep -q '^Trvalo to celkovo: '; then" \
    " sync $result $protocol console.txt 2>/dev/null; : > done;" \
    " else s=1; fi; fi; echo \$e > status; sync status 2>/dev/null; exit \$s"
}

finished() { [[ -f $workdir/${part_folders[$1]}/done ]]; }

# Waits until the job has left Slurm's queue, asking twice a second at first and every
# ten seconds after half a minute. A failing squeue (the controller busy or restarting) is
# asked again; only a job Slurm no longer knows counts as ended.
wait_for_job() {
  local job=$1 listed asked=0
  while :; do
    if listed=$(squeue --noheader --jobs="$job" --format=%i 2>"$workdir/squeue.txt"); then
      [[ -n $listed ]] || break
    elif grep -qi 'invalid job id' "$workdir/squeue.txt"; then
      break
    fi
    asked=$((asked + 1))
    if ((asked < 60)); then sleep 0.5 9>&-; else sleep 10 9>&-; fi
  done
  rm -f "$workdir/squeue.txt"
}

# A job array of an interrupted run may still be queued or running: its tasks must end
# before their part folders are cleared.
if [[ -f $workdir/slurm-job.txt ]] && command -v squeue >/dev/null; then
  earlier=$(cat "$workdir/slurm-job.txt")
  if [[ -n $(squeue --noheader --jobs="$earlier" --format=%i 2>/dev/null) ]]; then
    echo "$me: waiting for Slurm job $earlier of the interrupted run to end" >&2
    wait_for_job "$earlier"
  fi
fi

todo=()
for ((i = 1; i <= part_count; i++)); do
  finished "$i" && continue
  todo+=("$i")
  (cd "$workdir/${part_folders[i]}" &&
    rm -f -- "$result_name" "$protocol_name" console.txt status "done" slurm.txt)
done
if [[ $resumed == yes ]]; then
  echo "$me: taking up the interrupted run in $workdir: $((part_count - ${#todo[@]})) of $part_count parts finished, ${#todo[@]} to run" >&2
fi

progress_pid=''
start_progress() {
  [[ $quiet == no ]] || return 0
  local options=(progress)
  [[ $console_choices == yes ]] && options+=(--choices)
  if [[ -t 2 ]]; then
    options+=(--terminal --every "${every:-1}")
  else
    options+=(--every "${every:-60}")
  fi
  "$partwork" "${options[@]}" "$workdir" 9>&- &
  progress_pid=$!
}

stop_progress() {
  [[ -n $progress_pid ]] || return 0
  kill -TERM "$progress_pid" 2>/dev/null || true
  wait "$progress_pid" 2>/dev/null || true
  progress_pid=''
}

# GNU parallel starts every job in the folder above the work folder; each job enters its
# part folder by a path relative to that, which a remote machine, given the files by
# rsync, has below its login folder. With --shared every machine takes the absolute path.
# In a Slurm allocation every part is a job step on a node of the allocation.
run_with_parallel() {
  local base=${workdir%/*} name=${workdir##*/} enter='{}'
  [[ -n $base ]] || base=/
  [[ $shared == yes || $slurm_mode == steps ]] && enter="$(printf '%q' "$base")/{}"
  local options=(--will-cite --halt 'now,fail=1' --joblog "$workdir/joblog.txt")
  local at_once=$jobs
  [[ $slurm_mode == steps && -z $at_once ]] && at_once=${SLURM_NTASKS:-1}
  [[ -n $at_once ]] && options+=(-j "$at_once")
  options+=("${sshlogins[@]}")
  if ((${#sshlogins[@]})) && [[ $shared == no ]]; then
    # The mark comes back last, after the files it vouches for.
    options+=(--transferfile "{}/$input_name" --return "{}/$result_name"
      --return "{}/$protocol_name" --return "{}/console.txt" --return "{}/status"
      --return "{}/done" --cleanup)
  fi
  local folders=() i
  for i in "${todo[@]}"; do folders+=("$name/${part_folders[i]}"); done
  local command
  command=$(part_command)
  if [[ $slurm_mode == steps ]]; then
    local step=(srun --nodes=1 --ntasks=1 --exact --quiet "--job-name=run-parts.$program"
      "${slurm_options[@]}")
    command="$(printf '%q ' "${step[@]}")bash -c $(printf '%q' "$command")"
  fi
  (cd "$base" && parallel "${options[@]}" "cd $enter && $command" ::: "${folders[@]}" 9>&-)
}

# The part numbers as Slurm's array list: ranges of consecutive numbers ("1-3,7").
array_list() {
  local list='' from=0 to=0 i
  for i in "$@" 0; do
    if ((from > 0 && i == to + 1)); then
      to=$i
      continue
    fi
    if ((from > 0)); then
      list+="${list:+,}$from"
      ((to == from)) || list+="-$to"
    fi
    from=$i to=$i
  done
  echo "$list"
}

slurm_job=''
cancel_job() {
  [[ -n $slurm_job ]] || return 0
  scancel "$slurm_job" 2>/dev/null || true
  echo "$me: cancelled Slurm job $slurm_job; run the same command again to go on" >&2
  slurm_job=''
}

# A job array with one task per part to run; each task enters the part folder named by
# its index. The script waits for the job to leave the queue; the parts' marks tell how
# they ended.
run_as_job_array() {
  local width=${part_folders[1]#part_}
  width=${#width}
  {
    echo '#!/bin/bash'
    echo "# One part of $me: the task of the job array with the part's number."
    # shellcheck disable=SC2016 # the task expands them
    printf 'part=$(printf part_%%0%dd "$SLURM_ARRAY_TASK_ID")\n' "$width"
    # shellcheck disable=SC2016
    printf 'cd %q/"$part" || exit 1\n' "$workdir"
    part_command
    echo
  } >"$workdir/slurm-task.sh"
  local array
  array=$(array_list "${todo[@]}")${jobs:+%$jobs}
  slurm_job=$(sbatch --parsable "--array=$array" "--job-name=run-parts.$program" \
    "--output=$workdir/part_%${width}a/slurm.txt" "--chdir=$workdir" "${slurm_options[@]}" \
    "$workdir/slurm-task.sh" 9>&-) || die "sbatch did not take the job array; nothing was run"
  slurm_job=${slurm_job%%;*}
  echo "$slurm_job" >"$workdir/slurm-job.txt"
  wait_for_job "$slurm_job"
  slurm_job=''
}

# The failure report of a part, or the last lines it printed.
part_report() {
  local console=$1
  [[ -f $console ]] || return 0
  awk '{ sub(/\r$/, "") } /^Runtime error / { n = 0 } { kept[++n] = $0 } END { s = n > 10 ? n - 9 : 1; for (i = s; i <= n; i++) print kept[i] }' "$console" |
    sed '/./s/^/  /'
}

# Names every part that did not finish and stops with the exit status of the first part
# that failed by itself; parts ended by a signal (the halt after a failure stops the
# others) give theirs only when no part failed by itself.
report_unfinished_parts() {
  local i code=0 signalled=0 unfinished=0 status folder about
  for i in "${todo[@]}"; do
    finished "$i" && continue
    unfinished=$((unfinished + 1))
    folder=${part_folders[i]}
    about="part $i ($folder: ${part_sources[i]})"
    status=$(cat "$workdir/$folder/status" 2>/dev/null || true)
    if [[ ! $status =~ ^[0-9]+$ ]]; then
      echo "$me: $about did not run to its end" >&2
      continue
    elif ((status == 0)); then
      echo "$me: $about ended without completing its protocol" >&2
      status=1
    elif ((status > 128)); then
      echo "$me: $about was ended by signal $((status - 128))" >&2
    else
      echo "$me: $about failed with exit status $status" >&2
    fi
    part_report "$workdir/$folder/console.txt" >&2
    if ((status > 128)); then
      ((signalled != 0)) || signalled=$status
    elif ((code == 0)); then
      code=$status
    fi
  done
  echo "$me: nothing joined was written; $unfinished of $part_count parts did not finish." >&2
  echo "$me: the parts are in $workdir; run the same command again to rerun only those" >&2
  ((code != 0)) || code=$signalled
  exit "$((code != 0 ? code : 1))"
}

cleanup() {
  stop_progress
  cancel_job
  rm -f "${joined_result-}" "${joined_protocol-}"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

if ((${#todo[@]})); then
  start_progress
  status=0
  if [[ $slurm_mode == array ]]; then
    run_as_job_array || status=$?
  else
    run_with_parallel || status=$?
  fi
  stop_progress
  for i in "${todo[@]}"; do
    finished "$i" || report_unfinished_parts
  done
fi

# ------------------------------------------------------------------------- joining

# Each part's protocol as "found unfound hundredths"; a protocol without its count line
# or time line stops the run.
protocol_totals() {
  awk '
    { sub(/\r$/, "") }
    counted && !timed {
      if ($0 !~ /^Trvalo to celkovo: /) exit
      split(substr($0, 20), t, /[:.]/)
      time = ((t[1] * 60 + t[2]) * 60 + t[3]) * 100 + t[4]
      timed = 1
    }
    !counted && substr($0, 1, 1) == "B" { found = $3; unfound = $NF; counted = 1 }
    END { if (timed) print found + 0, unfound + 0, time; else exit 1 }' "$1"
}

found_total=0 unfound_total=0 time_total=0 offsets=()
join_totals() {
  local i folder totals found unfound time
  for ((i = 1; i <= part_count; i++)); do
    folder=$workdir/${part_folders[i]}
    totals=$(protocol_totals "$folder/$protocol_name") ||
      die "part $i (${part_folders[i]}) left a protocol without its closing lines; the parts are in $workdir"
    read -r found unfound time <<<"$totals"
    # pairsearchx numbers records by position; every record counts as found or unfound.
    offsets[i]=0
    [[ $by_position == yes ]] && offsets[i]=$((found_total + unfound_total))
    found_total=$((found_total + found))
    unfound_total=$((unfound_total + unfound))
    time_total=$((time_total + time))
  done
}

# Adds the part's offset to the number that starts every line (console lines) or every
# block (result blocks end with an empty line).
renumber() {
  local offset=$1 where=$2 file=$3
  if ((offset == 0)); then
    cat "$file"
    return
  fi
  awk -v offset="$offset" -v where="$where" '
    (where == "lines" || block_start) && match($0, /^-?[0-9]+/) {
      $0 = (substr($0, 1, RLENGTH) + offset) substr($0, RLENGTH + 1)
    }
    { print; block_start = ($0 == "\r" || $0 == "") }
    BEGIN { block_start = 1 }' "$file"
}

join_result() {
  local i
  for ((i = 1; i <= part_count; i++)); do
    renumber "${offsets[i]}" blocks "$workdir/${part_folders[i]}/$result_name"
  done
}

join_console() {
  local i
  for ((i = 1; i <= part_count; i++)); do
    renumber "${offsets[i]}" lines "$workdir/${part_folders[i]}/console.txt"
  done
}

# The unfound lists in part order, flowed anew ten to a line, then the closing line end,
# the count line and the time line with the summed counts and times.
join_protocol() {
  local files=() i
  for ((i = 1; i <= part_count; i++)); do files+=("$workdir/${part_folders[i]}/$protocol_name"); done
  awk -v offsets="${offsets[*]}" -v closing="$closing_line_end" -v wording="$wording" \
    -v found="$found_total" -v unfound="$unfound_total" -v time="$time_total" '
    function padded(n) { return n < 10 ? "0" n : n "" }
    FNR == 1 { part++; listing = 1; split(offsets, offset, " ") }
    { sub(/\r$/, "") }
    listing && substr($0, 1, 1) == "B" { listing = 0 }
    listing {
      for (i = 1; i <= NF; i++) {
        entries++
        if (entries % 10 != 1) printf " "
        printf "%s", (offset[part] == 0 ? $i : $i + offset[part])
        if (entries % 10 == 0) printf "\r\n"
      }
    }
    END {
      if (closing == "yes") printf "\r\n"
      printf "Bolo najdenych %d %s, nebolo najdenych %d\r\n", found,
        (wording == "cycles" ? "dominujucich kruznic" : "dvojic dizjunktnych bipartizujucich pareni"), unfound
      h = int(time / 360000); m = int(time % 360000 / 6000); s = int(time % 6000 / 100)
      printf "Trvalo to celkovo: %s:%s:%s.%s\r\n", padded(h), padded(m), padded(s), padded(time % 100)
    }' "${files[@]}"
}

# Written beside their final names and moved there when complete; made by redirection,
# so that they get the permissions the programs' own files would get.
joined_result=$output/.$result_name.run-parts.$$
joined_protocol=$output/.$protocol_name.run-parts.$$

join_totals
join_result > "$joined_result"
join_protocol > "$joined_protocol"
mv -f "$joined_result" "$output/$result_name"
mv -f "$joined_protocol" "$output/$protocol_name"
join_console
[[ $keep == yes ]] || rm -rf "$workdir"
