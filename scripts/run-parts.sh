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
record the program would refuse (one it cannot read, a graph too large for its search,
a cycle that is not a dominating cycle or leaves too many items for the 2DBP search)
stops the run before any part starts. Several INPUTs are taken as parts already made
(graphsplit's parts, slices converted by graphimport, ...): in the order given, or, when
their names are one prefix and a number (s30_c4_dom_1.c ... s30_c4_dom_31.c), in the
order of the numbers. Parts whose graph numbers run backwards from one to the next are
refused; a warning tells when two of them hold the same graph number, which the joined
protocol's list could not tell apart.

Each part runs in its own folder part_001, part_002, ... of the work folder, with its
input under the program's fixed input name; a part is finished when its program ended
with status 0 and left its protocol complete, and it is then marked so. The joined
result file and protocol are written under the program's own names to the output
folder, replacing files of those names; the console lines of the parts go to standard
output. Progress (records done, rate, time left) goes to standard error.

A part that fails stops the run: nothing joined is written, the work folder is kept,
and the script ends with the part's exit status. SIGINT, SIGTERM or SIGHUP stop every
running part (and the Slurm job), keep the finished ones, and end the script with
status 128 + the signal's number. Started again with the same program (and output or
work folder), the script takes up the work folder and reruns only the parts that did
not finish; when the inputs changed meanwhile (a record mended), it cuts them anew and
keeps the finished parts whose slice of the input is unchanged. A work folder of
another build of the program is refused. Remove the work folder to start afresh.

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
                         work folder of an interrupted run of the same program (default:
                         run-parts.PROGRAM in the output folder); never the output folder
                         or a folder that holds it or an input
      --keep             keep the work folder after a successful run (otherwise the
                         script removes what it made there, and the folder if it made
                         it and nothing else is left in it)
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
# protocol names, the kind of its input records (and the forks of a cycle search), the
# protocol's wording, whether the protocol lists the graphs without a result and ends its
# (possibly empty) list with a line end, whether records are numbered by their position in
# the input, and whether a graph may have several console lines.
program_conventions() {
  records=graphs forks=0 wording=cycles closing_line_end=yes by_position=no
  console_choices=no lists=yes
  case "$1" in
    cyclesearch1) input_name=s26_c4.c result_name=s26_c4_dom.c protocol_name=protokol.txt forks=1 ;;
    cyclesearch2) input_name=s30_c4.c result_name=s30_c4_dom.c protocol_name=protokol.txt forks=2 ;;
    cyclesearch3) input_name=s28_c4.c result_name=s28_c4_dom.c protocol_name=protokol.txt forks=3 ;;
    cyclesearch2x | cyclesearch3x)
      input_name=s30_26251.c result_name=s30_26251_dom.c protocol_name=protokol_26251.txt
      forks=3 console_choices=yes lists=no
      # cyclesearch2x begins its protocol with the count line, cyclesearch3x with an
      # empty line.
      if [[ $1 == cyclesearch2x ]]; then forks=2 closing_line_end=no; fi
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

# Parts named one prefix and a number and the same ending (graphsplit's s30_c4_dom_1.c to
# s30_c4_dom_31.c) are taken in the order of their numbers, not in the order a glob lists
# them (1, 10, 11, ..., 2). Other names keep the order given.
order_numbered_inputs() {
  local input prefix='' ending='' number keys=() sorted=() i
  for i in "${!inputs[@]}"; do
    input=${inputs[i]}
    [[ $input =~ ^(.*[^0-9]|)([0-9]+)([^0-9]*)$ ]] || return 0
    if ((i == 0)); then
      prefix=${BASH_REMATCH[1]} ending=${BASH_REMATCH[3]}
    elif [[ ${BASH_REMATCH[1]} != "$prefix" || ${BASH_REMATCH[3]} != "$ending" ]]; then
      return 0
    fi
    number=${BASH_REMATCH[2]}
    while [[ $number == 0?* ]]; do number=${number#0}; done
    keys+=("$number $i")
  done
  # Two names of one number (part_1.c, part_01.c) give no order: keep the one given.
  [[ -z $(printf '%s\n' "${keys[@]%% *}" | sort | uniq -d) ]] || return 0
  while read -r number i; do sorted+=("${inputs[i]}"); done \
    < <(printf '%s\n' "${keys[@]}" | awk '{ print length($1), $0 }' | sort -k1,1n -k2,2 | cut -d' ' -f2-)
  [[ ${sorted[*]} != "${inputs[*]}" ]] || return 0
  inputs=("${sorted[@]}")
  echo "$me: taking the parts in the order of their numbers: ${inputs[0]} ... ${inputs[${#inputs[@]} - 1]}" >&2
}
((${#inputs[@]} < 2)) || order_numbered_inputs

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

# The work folder holds only what the script makes, and its clean-up removes that: it
# must not be, or hold, the output folder or an input (nor lie inside an input), or the
# clean-up could take them along. Paths are compared with links resolved, before
# anything is made.
[[ -n $workdir ]] || workdir=$output/run-parts.$program
# True when the path $1 is the folder $2 or lies below it.
lies_in() { [[ $2 == / || $1 == "$2" || $1 == "$2"/* ]]; }
real_workdir=$(realpath -m -- "$workdir")
real_output=$(realpath -m -- "$output")
lies_in "$real_output" "$real_workdir" &&
  usage_error "the work folder '$workdir' is or holds the output folder '$output'; give another --workdir"
for input in "${inputs[@]}"; do
  real_input=$(realpath -m -- "$input")
  if lies_in "$real_input" "$real_workdir" || lies_in "$real_workdir" "$real_input"; then
    usage_error "the work folder '$workdir' is or holds the input '$input'; give another --workdir"
  fi
done

mkdir -p "$output"
output=$(cd "$output" && pwd)
made_workdir=no
[[ -e $workdir ]] || made_workdir=yes
mkdir -p "$workdir"
workdir=$(cd "$workdir" && pwd)

# ------------------------------------------------------------- the work folder, resumed

# What decides the joined result: the program (its build) and the inputs' contents in
# order. A work folder is taken up only by a run of the same program; inputs that
# changed are cut anew.
run_identity() {
  local sum
  sum=$(cksum <"$bin/$program") || die "cannot read $bin/$program"
  echo "program $program ${sum% *}"
  for input in "${inputs[@]}"; do
    sum=$(cksum <"$input") || die "cannot read the input '$input'"
    echo "input $sum"
  done
}

# The files the script makes in the work folder besides the part folders; 'made.txt'
# tells that the script made the folder itself.
WORK_FILES=(run.txt run.txt.new parts.txt parts.txt.new cut.txt join.txt joblog.txt squeue.txt
  slurm-job.txt slurm-task.sh stop lock)

# Removes the part folders of the work folder (part_ and digits: what partwork cut makes).
remove_part_folders() {
  local path
  for path in "$1"/part_*; do
    [[ -d $path && ${path##*/} =~ ^part_[0-9]+$ ]] && rm -rf -- "$path"
  done
  return 0
}

# Removes what the script made in the work folder, and the folder itself when the script
# made it and nothing else is left in it.
remove_work_folder() {
  remove_part_folders "$workdir"
  rm -rf -- "$workdir/recut"
  local file
  for file in "${WORK_FILES[@]}"; do rm -f -- "${workdir:?}/$file"; done
  if [[ -f $workdir/made.txt ]]; then
    rm -f -- "$workdir/made.txt"
    rmdir -- "$workdir" 2>/dev/null ||
      echo "$me: the work folder $workdir is kept: it holds files the script did not make" >&2
  fi
}

# One run at a time in a work folder. The lock is not handed down to the processes the
# script starts (9>&-), so that it ends with the script even where they go on.
made_lock=no
[[ -e $workdir/lock ]] || made_lock=yes
if command -v flock >/dev/null; then
  exec 9>>"$workdir/lock"
  # A few seconds' grace: a short-lived child of a run just ended outright (a sleep, a
  # squeue) may still hold it.
  flock -w 3 9 || die "another run is using the work folder $workdir"
fi
# Leaves a work folder that is not the script's as it was found, and stops.
refuse_work_folder() {
  [[ $made_lock == no ]] || rm -f -- "$workdir/lock"
  [[ $made_workdir == no ]] || rmdir -- "$workdir" 2>/dev/null || true
  die "$@"
}

identity=$(run_identity)
resumed=no recut=no
if [[ -f $workdir/run.txt ]]; then
  recorded=$(cat "$workdir/run.txt")
  if [[ ${recorded%%$'\n'*} != "${identity%%$'\n'*}" ]]; then
    {
      echo "$me: the work folder $workdir holds parts of a run of another program or of"
      echo "another build of $program:"
      diff <(echo "${recorded%%$'\n'*}") <(echo "${identity%%$'\n'*}") | sed -n 's/^</  was:/p; s/^>/  now:/p'
      echo "Remove it to start afresh, or give another --workdir."
    } >&2
    exit 1
  fi
  [[ $recorded == "$identity" ]] || recut=yes
  resumed=yes
elif [[ $(find "$workdir" -mindepth 1 -maxdepth 1 ! -name lock -print -quit) ]]; then
  refuse_work_folder "the work folder $workdir is not empty"
else
  [[ $made_workdir == no ]] ||
    echo "made by run-parts.sh; removed after a successful run once it is empty" >"$workdir/made.txt"
  echo "$identity" >"$workdir/run.txt.new"
  mv -f "$workdir/run.txt.new" "$workdir/run.txt"
fi

# ----------------------------------------------------------------- signals and children

# Every longer command runs in the background while the script waits for it, so that a
# signal is handled at once, not when the command ends. Returns the command's status.
child_pid=''
in_background() {
  "$@" &
  child_pid=$!
  local status=0
  wait "$child_pid" || status=$?
  # A signal while stopping (which ignores it) interrupts the wait, not the command.
  while ((status > 128)) && kill -0 "$child_pid" 2>/dev/null; do
    status=0
    wait "$child_pid" || status=$?
  done
  child_pid=''
  return "$status"
}

# SIGINT, SIGTERM, SIGHUP: no part starts any more (the mark 'stop' in the work folder),
# the running ones are stopped with the command that runs them, a Slurm job is cancelled;
# the finished parts stay for a resume, and the script ends with 128 + the signal number.
stopping=''
stop_on_signal() {
  local name=$1 number=$2
  [[ -z $stopping ]] || return 0
  stopping=$name
  : >"$workdir/stop" 2>/dev/null || true
  if [[ -n $child_pid ]]; then
    kill -TERM "$child_pid" 2>/dev/null || true
    while kill -0 "$child_pid" 2>/dev/null; do wait "$child_pid" 2>/dev/null || true; done
  fi
  stop_progress
  cancel_job
  local i done_parts=0
  for ((i = 1; i <= ${part_count:-0}; i++)); do finished "$i" && done_parts=$((done_parts + 1)); done
  echo "$me: stopped by SIG$name: $done_parts of ${part_count:-0} parts finished, kept in $workdir;" \
    "run the same command again to go on" >&2
  exit $((128 + number))
}

progress_pid=''
stop_progress() {
  [[ -n $progress_pid ]] || return 0
  kill -TERM "$progress_pid" 2>/dev/null || true
  wait "$progress_pid" 2>/dev/null || true
  progress_pid=''
}

slurm_job=''
cancel_job() {
  [[ -n $slurm_job ]] || return 0
  local job=$slurm_job
  slurm_job=''
  scancel "$job" 2>/dev/null || true
  wait_for_job "$job"
  echo "$me: cancelled Slurm job $job; run the same command again to go on" >&2
}

cleanup() {
  stop_progress
  cancel_job
  rm -f "${joined_result-}" "${joined_protocol-}"
}
trap cleanup EXIT
trap 'stop_on_signal INT 2' INT
trap 'stop_on_signal TERM 15' TERM
trap 'stop_on_signal HUP 1' HUP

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
    if ((asked < 60)); then in_background sleep 0.5 9>&-; else in_background sleep 10 9>&-; fi
  done
  rm -f "$workdir/squeue.txt"
}

# A job array of an interrupted run may still be queued or running: its tasks must end
# before their part folders are cleared or cut anew.
if [[ -f $workdir/slurm-job.txt ]] && command -v squeue >/dev/null; then
  earlier=$(cat "$workdir/slurm-job.txt")
  if [[ -n $(squeue --noheader --jobs="$earlier" --format=%i 2>/dev/null) ]]; then
    echo "$me: waiting for Slurm job $earlier of the interrupted run to end" >&2
    wait_for_job "$earlier"
  fi
fi

# ------------------------------------------------------------------------ making parts

# The plan: one line per part, its folder and the first and last record of its input in
# it. partwork reads the inputs as the programs do, checks every record as the program
# would before its search, and writes the part inputs into the folder $1; the plan is
# written last, so that it stands only when every part input is complete. Returns the
# cut's status, its report in $workdir/cut.txt.
cut_into() {
  local folder=$1
  if [[ -z $parts ]]; then
    case $slurm_mode in
      none) parts=${jobs:-$(nproc)} ;;
      steps) parts=${jobs:-${SLURM_NTASKS:-1}} ;;
      array) parts=${jobs:-100} ;;
    esac
  fi
  local options=(--parts "$parts")
  if [[ $records == cycles ]]; then options+=(--cycles); else options+=(--forks "$forks"); fi
  [[ $by_position == no ]] && options+=(--check-numbers)
  local status=0
  in_background "$partwork" cut "${options[@]}" "$folder" "$input_name" "${inputs[@]}" \
    >"$folder/parts.txt.new" 2>"$workdir/cut.txt" || status=$?
  if ((status != 0)); then
    echo "$me: the input cannot be cut into parts; no part was run:" >&2
    sed '/./s/^/  /' "$workdir/cut.txt" >&2
    rm -f "$workdir/cut.txt" "$folder/parts.txt.new"
    return "$status"
  fi
  rm -f "$workdir/cut.txt"
  mv -f "$folder/parts.txt.new" "$folder/parts.txt"
}

# Inputs that changed since the interrupted run (a record mended): they are cut anew in
# the folder 'recut', and each new part takes the place of the old one of its name unless
# that one finished from the very same slice of the input; then the old one is kept. An
# interruption on the way leaves the old identity, so the next run does the same again.
take_up_changed_inputs() {
  local staging=$workdir/recut folder first last rest kept=0 status=0
  rm -rf -- "$staging"
  mkdir "$staging"
  cut_into "$staging" || status=$?
  if ((status != 0)); then
    rm -rf -- "$staging"
    echo "$me: the work folder $workdir is left as it was" >&2
    exit "$status"
  fi
  local planned=' '
  while read -r folder first last rest; do
    [[ $folder =~ ^part_[0-9]+$ ]] || continue
    planned+="$folder "
    if [[ -f $workdir/$folder/done ]] &&
      cmp -s "$workdir/$folder/$input_name" "$staging/$folder/$input_name"; then
      rm -rf -- "${staging:?}/$folder"
      kept=$((kept + 1))
    else
      rm -rf -- "${workdir:?}/$folder"
      mv "$staging/$folder" "$workdir/$folder"
    fi
  done <"$staging/parts.txt"
  local path
  for path in "$workdir"/part_*; do
    [[ -d $path && ${path##*/} =~ ^part_[0-9]+$ && $planned != *" ${path##*/} "* ]] &&
      rm -rf -- "$path"
  done
  mv -f "$staging/parts.txt" "$workdir/parts.txt"
  rmdir "$staging"
  echo "$identity" >"$workdir/run.txt.new"
  mv -f "$workdir/run.txt.new" "$workdir/run.txt"
  echo "$me: the inputs changed since the interrupted run: cut anew, keeping the $kept" \
    "finished parts whose slice of the input is unchanged" >&2
}

if [[ $recut == yes ]]; then
  take_up_changed_inputs
elif [[ ! -f $workdir/parts.txt ]]; then
  # A new run, or one whose cut was interrupted: every part folder there is from that cut.
  remove_part_folders "$workdir"
  status=0
  cut_into "$workdir" || status=$?
  if ((status != 0)); then
    remove_work_folder
    exit "$status"
  fi
fi

part_count=0 part_folders=() part_sources=() record_total=0
while read -r folder first last number; do
  case "$folder" in
    part_*)
      [[ $folder =~ ^part_[0-9]+$ ]] || die "the plan $workdir/parts.txt names a part '$folder'"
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
# with an incomplete protocol. A part that would start after the script was stopped
# (the mark 'stop' beside the part folders) does not run.
part_command() {
  local protocol result
  protocol=$(printf '%q' "$protocol_name") result=$(printf '%q' "$result_name")
  printf '%s' "[ -e ../stop ] && exit 1;" \
    " rm -f done status; $(printf '%q' "$bin/$program") > console.txt; s=\$?; e=\$s;" \
    " if [ \$s = 0 ]; then" \
    " if tail -n 1 $protocol | grep -q '^Trvalo to celkovo: '; then" \
    " sync $result $protocol console.txt 2>/dev/null; : > done;" \
    " else s=1; fi; fi; echo \$e > status; sync status 2>/dev/null; exit \$s"
}

finished() { [[ -f $workdir/${part_folders[$1]}/done ]]; }

rm -f "$workdir/stop"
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

# GNU parallel itself in the background (exec, so that a signal reaches it, not a
# subshell): stopped by TERM, it stops its running jobs.
parallel_in() {
  cd "$1" || exit 1
  shift
  exec parallel "$@" 9>&-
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
  in_background parallel_in "$base" "${options[@]}" "cd $enter && $command" ::: "${folders[@]}"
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

# partwork joins the parts' result files, protocols (read and written by the tool chain's
# own protocol code, counts and times summed in 64 bits) and console lines. The two files
# are written beside their final names and moved there together when complete.
join_options=()
[[ $wording == pairs ]] && join_options+=(--pairs)
[[ $closing_line_end == yes ]] && join_options+=(--closing-line-end)
[[ $by_position == yes ]] && join_options+=(--by-position)
[[ $lists == no ]] && join_options+=(--no-list)
suffix=.run-parts.$$
joined_result=$output/.$result_name$suffix
joined_protocol=$output/.$protocol_name$suffix
status=0
in_background "$partwork" join "${join_options[@]}" "$workdir" "$result_name" "$protocol_name" \
  "$output" "$suffix" 2>"$workdir/join.txt" || status=$?
if ((status != 0)); then
  echo "$me: joining the parts failed:" >&2
  sed '/./s/^/  /' "$workdir/join.txt" >&2
  echo "$me: the parts are in $workdir" >&2
  exit "$status"
fi
rm -f "$workdir/join.txt"
[[ $keep == yes ]] || remove_work_folder
