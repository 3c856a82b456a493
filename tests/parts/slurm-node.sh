#!/usr/bin/env bash
# A one-node Slurm cluster on this machine for the tests of inparts --slurm:
# munged, slurmctld and slurmd as root, with their key, sockets, state and logs in
# FOLDER and ports of their own, so that nothing of the machine's own set-up is used or
# touched.
#
#   slurm-node.sh start FOLDER   prints the SLURM_CONF setting for the client commands,
#                                or why it cannot start (exit status 1)
#   slurm-node.sh stop FOLDER    stops the daemons started in FOLDER
#
# Every daemon runs under `timeout`, so that one left behind by a test that was killed
# ends on its own.
set -uo pipefail
command=${1-} folder=${2-}
[[ -n $command && -n $folder ]] || { echo "usage: $0 start|stop FOLDER" >&2; exit 2; }
lifetime=600

stop() {
  local name pid pids=() alive
  for name in slurmd slurmctld munged; do
    pid=$(cat "$folder/$name.pid" 2>/dev/null) || continue
    # The pid is the timeout process in front of the daemon: it passes the signal on.
    kill -TERM "$pid" 2>/dev/null && pids+=("$pid")
    rm -f "$folder/$name.pid"
  done
  for _ in $(seq 50); do
    alive=no
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=yes; done
    [[ $alive == yes ]] || return 0
    sleep 0.1
  done
  # Still there after five seconds: the daemons themselves, by the pids they wrote.
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  for name in slurmd.daemon.pid slurmctld.daemon.pid munge/munged.pid; do
    pid=$(cat "$folder/$name" 2>/dev/null) && kill -KILL "$pid" 2>/dev/null
  done
  return 0
}

if [[ $command == stop ]]; then
  stop
  exit 0
fi

cannot() {
  echo "$*"
  stop
  exit 1
}

[[ $(id -u) == 0 ]] || cannot "not root: the Slurm daemons need root"
for tool in munged slurmctld slurmd sbatch squeue scancel srun salloc; do
  command -v "$tool" >/dev/null || cannot "no $tool (Debian packages slurmctld slurmd munge)"
done

mkdir -p "$folder/state" "$folder/spool" "$folder/munge"
chmod 700 "$folder/munge"
dd if=/dev/urandom of="$folder/munge/munge.key" bs=1024 count=1 status=none
chmod 400 "$folder/munge/munge.key"
socket=$folder/munge/munge.socket

timeout "$lifetime" munged --foreground --force --key-file="$folder/munge/munge.key" \
  --socket="$socket" --pid-file="$folder/munge/munged.pid" \
  --seed-file="$folder/munge/munge.seed" --log-file="$folder/munged.log" \
  >>"$folder/munged.log" 2>&1 &
echo $! >"$folder/munged.pid"
for _ in $(seq 50); do [[ -S $socket ]] && break; sleep 0.1; done
[[ -S $socket ]] || cannot "munged did not start: $(tail -n 3 "$folder/munged.log")"

# Ports of this cluster alone, so that a second one (or the machine's own) does not clash.
port=$((20000 + RANDOM % 20000))
host=$(hostname -s)
# Room for four tasks at once, whatever the cores (config_overrides lets the node claim
# them): the parts of a test run in one wave.
cpus=$(nproc)
((cpus >= 4)) || cpus=4
cat >"$folder/slurm.conf" <<EOF
ClusterName=runparts
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$port
SlurmdPort=$((port + 1))
SrunPortRange=$((port + 2))-$((port + 60))
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$socket
CredType=cred/munge
StateSaveLocation=$folder/state
SlurmdSpoolDir=$folder/spool
SlurmctldPidFile=$folder/slurmctld.daemon.pid
SlurmdPidFile=$folder/slurmd.daemon.pid
SlurmctldLogFile=$folder/slurmctld.log
SlurmdLogFile=$folder/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
SlurmdParameters=config_overrides
KillWait=2
MinJobAge=2
InactiveLimit=0
NodeName=$host NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=parts Nodes=$host Default=YES MaxTime=INFINITE State=UP OverSubscribe=NO
EOF
export SLURM_CONF=$folder/slurm.conf

timeout "$lifetime" slurmctld -D -i -f "$SLURM_CONF" >>"$folder/slurmctld.log" 2>&1 &
echo $! >"$folder/slurmctld.pid"
timeout "$lifetime" slurmd -D -f "$SLURM_CONF" -N "$host" >>"$folder/slurmd.log" 2>&1 &
echo $! >"$folder/slurmd.pid"

# Ready when the node takes jobs.
for _ in $(seq 100); do
  state=$(sinfo --noheader --format=%T 2>/dev/null)
  [[ $state == idle* ]] && break
  sleep 0.2
done
[[ ${state-} == idle* ]] ||
  cannot "the Slurm node did not come up (state '${state-}'): $(tail -n 3 "$folder/slurmctld.log" "$folder/slurmd.log" 2>/dev/null | tr '\n' ' ')"
echo "SLURM_CONF=$SLURM_CONF"
