#!/usr/bin/env bash
# How long Ostrel takes from its start to its first program-log line. Sets up
# what tools/idle-probe.sh sets up (a program folder of its own for a station
# PC that has run before, the station simulator on a pseudo-terminal, a
# private Xvfb), starts the program once unmeasured (so the disk cache and the
# font cache are warm, as at a user's second start), then N times measured,
# and prints each time and their median.
#
# The time runs from just before the program is started (the clock is read,
# then the process is spawned) to the moment the kernel reports the first
# write to osrprog.log in the program folder (inotify on the folder, armed
# before the spawn). The log's own time stamp has whole seconds only, so it
# is not used. After each run the program is ended by SIGTERM (it closes in
# order) and waited for. Beside each time the program's CPU time up to that
# moment (all its threads, and the children it waited for) is shown: on a
# busy machine it varies less than the time.
#
#   tools/startup-probe.sh [-n RUNS] [-b BUILD_DIR] [-o OUT_DIR] [-- EXTRA_ENV=VALUE ...]
#
#   -n  measured runs (default 5)
#   -b  build folder holding Ostrel and ostrel-sim (default ./build, built first)
#   -o  folder for the program folder and the logs (default: a new temporary
#       folder)
#   arguments after -- are NAME=VALUE pairs put into the program's
#   environment (e.g. QT_DEBUG_PLUGINS=1 or LD_DEBUG=statistics)
#
# Needs Xvfb and /usr/bin/python3 (for inotify). Nothing leaves the machine.
set -euo pipefail

runs=5
build=
out=
while getopts "n:b:o:h" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    b) build=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n '2,25p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
. "$(dirname "$0")/probe-setup.sh"
probe_folder startup-probe
probe_station_and_display

# One start: prints the seconds from the spawn to the first log write.
once() {  # $1: run number (0 = warm-up)
  OSTREL_HOME=$home OSTREL_COM1=$link QT_QPA_PLATFORM=xcb \
    /usr/bin/python3 - "$build/Ostrel" "$home" "$out/ostrel-$1.log" "$@" <<'EOF'
import ctypes, os, signal, struct, subprocess, sys, time
program, folder, output = sys.argv[1:4]
env = dict(os.environ)
for pair in sys.argv[5:]:
    name, _, value = pair.partition("=")
    env[name] = value
libc = ctypes.CDLL(None, use_errno=True)
IN_MODIFY, IN_CREATE = 0x2, 0x100
fd = libc.inotify_init()
if fd < 0 or libc.inotify_add_watch(fd, folder.encode(), IN_MODIFY | IN_CREATE) < 0:
    sys.exit("inotify: " + os.strerror(ctypes.get_errno()))
with open(output, "wb") as log:
    t0 = time.monotonic()
    proc = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)
    seen = None
    while seen is None:
        buf = os.read(fd, 65536)
        t = time.monotonic()
        i = 0
        while i < len(buf):
            _, mask, _, n = struct.unpack_from("iIII", buf, i)
            name = buf[i + 16:i + 16 + n].rstrip(b"\0")
            i += 16 + n
            if name == b"osrprog.log" and mask & IN_MODIFY:
                seen = t - t0
                break
    # CPU time so far: every live thread's run time, and the children waited for.
    cpu = 0.0
    for task in os.listdir("/proc/%d/task" % proc.pid):
        try:
            cpu += int(open("/proc/%d/task/%s/schedstat" % (proc.pid, task)).read().split()[0]) / 1e9
        except OSError:
            pass
    stat = open("/proc/%d/stat" % proc.pid).read().rsplit(")", 1)[1].split()
    cpu += (int(stat[14]) + int(stat[15])) / os.sysconf("SC_CLK_TCK")
    print("%.3f %.3f" % (seen, cpu))
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(60)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
EOF
}

shift_env=("$@")
read -r t c < <(once 0 "${shift_env[@]}")
echo "warm-up start: $t s, CPU $c s (not counted)"
: >"$out/runs.txt"
for ((r = 1; r <= runs; r++)); do
  read -r t c < <(once "$r" "${shift_env[@]}")
  echo "$t $c" >>"$out/runs.txt"
  echo "run $r: $t s, CPU $c s"
done
median() { sort -n | awk '{v[NR] = $1} END {
  printf "%.3f s (min %.3f, max %.3f)", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR]}'; }
{
  echo "median of $runs, exec to the first program-log write (inotify): $(cut -d' ' -f1 "$out/runs.txt" | median)"
  echo "median of $runs, CPU time up to that write: $(cut -d' ' -f2 "$out/runs.txt" | median)"
} | tee "$out/summary.txt"
echo "program folder and logs in $out"
