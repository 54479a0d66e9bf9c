#!/usr/bin/env bash
# Whether Ostrel's memory stays level over a long run, and where it grows,
# whether it grows steadily (a leak) or by one-off steps. Sets up what
# tools/idle-probe.sh sets up (a program folder of its own for a station PC
# that has run before, the station simulator on a pseudo-terminal, a private
# Xvfb), with the data log written and a page saved locally every minute of
# the computer's clock (at the default rate, every two console hours) and
# the graphs on, and runs the station's console clock RATE times as fast as
# real time (its blocks and wind records at the console's cadence of
# console time). The console's clock starts HOURS ahead of the computer's
# and, running faster, only draws further ahead: with HOURS of 1 or more the
# clocks are more than 30 minutes apart from the first block to the last, as
# with a console left on summer time after the change back, and the Clock
# Error notice comes with every block.
#
# Private memory (Private_Dirty of /proc/PID/smaps_rollup: the program's
# heap, stacks and the pages it wrote, which no other process shares) is
# sampled every console hour, with the open files and threads (samples.txt).
# (Private_Clean is left out: the pages of the shared libraries count there
# only while no other process maps them, so it comes and goes with what else
# runs.) For each console day it prints the private memory at the day's end
# and its change from the day before, split into
#   steps: the hourly changes of STEP KB or more, up or down (the allocator
#          taking or giving back a block), with their count and the largest;
#   drift: the rest, the sum of the smaller hourly changes;
# and at the end the drift per console day and the steps over days 2 on.
# Day 1 holds the start (the graphs fill up to their 1440 points) and counts
# in neither. A leak shows as a drift that stays above zero, or as steps that
# come again day after day; a one-off step comes once and stays.
#
#   tools/memory-probe.sh [-d DAYS] [-r RATE] [-a HOURS] [-s STEP] [-b BUILD_DIR] [-o OUT_DIR]
#
#   -d  console days to run (default 3)
#   -r  the console clock's rate (default 120: a console day in 12 minutes)
#   -a  hours the console's clock starts ahead of the computer's (default 5)
#   -s  the least hourly change, in KB, counted as a step (default 100)
#   -b  build folder holding Ostrel and ostrel-sim (default ./build, built
#       first)
#   -o  folder for the program folder, logs and samples (default: a new
#       temporary folder)
#
# Needs Xvfb. Nothing leaves the machine.
set -euo pipefail

days=3
rate=120
apart=5
step=100
build=
out=
while getopts "d:r:a:s:b:o:h" opt; do
  case $opt in
    d) days=$OPTARG ;;
    r) rate=$OPTARG ;;
    a) apart=$OPTARG ;;
    s) step=$OPTARG ;;
    b) build=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n '2,/^$/p' "$0" | sed -n '/^#/s/^# \{0,1\}//p'; exit 2 ;;
  esac
done
. "$(dirname "$0")/probe-setup.sh"
probe_folder memory-probe

# The data log every minute; the page of myhtml.html saved locally every
# minute (both on the computer's clock).
mkdir -p "$out/local"
printf 'fwrtlog=True\r\nLogMin=1\r\n[FTP]\r\nLocalSave=True\r\nLocalPath=%s\r\nFTPRemoteFile=index.html\r\nFTPHours=0\r\nFTPMins=1\r\n' \
  "$out/local" >>"$home/Ostrel.ini"
printf '<p>~~WEBOUTTEMP~~ ~~WEBBAROMTR~~ ~~WEBRAINTDY~~</p>\r\n' >"$home/myhtml.html"

# A block every 10 s and a wind record every 5 s of console time.
start=$(date -d "+$apart hours" '+%Y-%m-%d %H:%M:%S')
probe_station_and_display --start "$start" --clock-rate "$rate" \
  --block-ms $((10000 / rate > 0 ? 10000 / rate : 1)) --wind-ms $((5000 / rate > 0 ? 5000 / rate : 1))

probe_start_ostrel
t0=$(date +%s.%N)
echo "Ostrel pid $pid on display $DISPLAY, folder $home"
echo "console clock from $start ($apart hours ahead of the computer's) at ${rate}x: a console day every $(awk -v r="$rate" 'BEGIN {printf "%.0f", 86400 / r}') s"

private() { awk '/^Private_Dirty:/ {print $2}' "/proc/$pid/smaps_rollup"; }
fds() { ls "/proc/$pid/fd" | wc -l; }
threads() { ls "/proc/$pid/task" | wc -l; }

# One sample each console hour: console hour, private kB, open files, threads.
: >"$out/samples.txt"
hours=$((days * 24))
for ((h = 1; h <= hours; h++)); do
  due=$(awk -v t0="$t0" -v h="$h" -v r="$rate" 'BEGIN {printf "%.3f", t0 + h * 3600 / r}')
  sleep "$(awk -v d="$due" -v now="$(date +%s.%N)" 'BEGIN {w = d - now; print (w > 0 ? w : 0)}')"
  kill -0 "$pid" 2>/dev/null || { echo "Ostrel ended during the run (console hour $h)"; exit 1; }
  echo "$h $(private) $(fds) $(threads)" >>"$out/samples.txt"
done

# The days' figures (see the header): samples of hour h are the state at the
# end of console hour h, so a day's hourly changes run from the day before's
# last sample.
awk -v step="$step" '
  function mb(kb) { return kb / 1024 }
  function abs(x) { return x < 0 ? -x : x }
  { kb[$1] = $2; files[$1] = $3; threads[$1] = $4; last = $1 }
  END {
    printf "Private memory at the end of each console day (steps: hourly changes of %d KB or more; drift: the rest)\n", step
    days = int(last / 24)
    for (d = 1; d <= days; d++) {
      e = 24 * d
      line = sprintf("console day %d: %.2f MB", d, mb(kb[e]))
      if (d == 1) {
        line = line " (the start: the graphs fill up)"
      } else {
        nsteps = 0; steps = 0; largest = 0; at = 0; drift = 0
        for (h = e - 23; h <= e; h++) {
          c = kb[h] - kb[h - 1]
          if (abs(c) >= step) {
            nsteps++; steps += c
            if (abs(c) > abs(largest)) { largest = c; at = h }
          } else {
            drift += c
          }
        }
        line = line sprintf(", %+.2f MB since day %d: ", mb(kb[e] - kb[e - 24]), d - 1)
        if (nsteps == 0) line = line "no step"
        else line = line sprintf("%d step%s %+.2f MB (the largest %+.2f MB in console hour %d of the run)", nsteps, nsteps > 1 ? "s" : "", mb(steps), mb(largest), at)
        line = line sprintf(", drift %+.3f MB", mb(drift))
        alldrift += drift; allsteps += steps; allcount += nsteps
      }
      printf "%s; %d open files, %d threads\n", line, files[e], threads[e]
    }
    if (days < 2) {
      print "drift and steps need two console days or more (-d)"
      exit
    }
    printf "drift per console day over days 2 to %d: %+.3f MB\n", days, mb(alldrift) / (days - 1)
    printf "steps over days 2 to %d: %d, %+.2f MB in all\n", days, allcount, mb(allsteps)
  }' "$out/samples.txt" | tee "$out/summary.txt"
echo "log lines: $(wc -l <"$home/osrprog.log") in osrprog.log; program folder $(du -sk "$home" | cut -f1) KB" | tee -a "$out/summary.txt"
echo "samples (console hour, private KB, open files, threads) and logs in $out"
