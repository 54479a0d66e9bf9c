#!/usr/bin/env bash
# Whether Ostrel's memory stays level over a long run. Sets up what
# tools/idle-probe.sh sets up (a program folder of its own for a station PC
# that has run before, the station simulator on a pseudo-terminal, a private
# Xvfb), with the data log written every minute, a page saved locally every
# minute and the graphs on, and runs the station's console clock RATE times
# as fast as real time (its blocks and wind records at the console's cadence
# of console time). The console's clock starts HOURS apart from the
# computer's and races ahead of it, so the clocks stay more than 30 minutes
# apart all through the run, as after a daylight-saving change until the
# console is set again: the Clock Error notice comes with every block.
#
# Private memory (Private_Dirty of /proc/PID/smaps_rollup: the program's
# heap, stacks and the pages it wrote, which no other process shares) is
# sampled every console hour; the value at the end of each console day is
# printed with its change from the day before, and the open files and
# threads beside it. (Private_Clean is left out: the pages of the shared
# libraries count there only while no other process maps them, so it comes
# and goes with what else runs.) The first day holds the start (the graphs
# filling up to their 1440 points); a program that keeps nothing more from
# one day to the next shows days 2, 3 ... level.
#
#   tools/memory-probe.sh [-d DAYS] [-r RATE] [-a HOURS] [-b BUILD_DIR] [-o OUT_DIR]
#
#   -d  console days to run (default 3)
#   -r  the console clock's rate (default 120: a console day in 12 minutes)
#   -a  hours the console's clock starts behind the computer's (default 5)
#   -b  build folder holding Ostrel and ostrel-sim (default ./build)
#   -o  folder for the program folder, logs and samples (default: a new
#       temporary folder)
#
# Needs Xvfb. Nothing leaves the machine.
set -euo pipefail

days=3
rate=120
apart=5
build=
out=
while getopts "d:r:a:b:o:h" opt; do
  case $opt in
    d) days=$OPTARG ;;
    r) rate=$OPTARG ;;
    a) apart=$OPTARG ;;
    b) build=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n '2,32p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
. "$(dirname "$0")/probe-setup.sh"
probe_folder memory-probe

# The data log every minute; the page of myhtml.html saved locally every minute.
mkdir -p "$out/local"
printf 'fwrtlog=True\r\nLogMin=1\r\n[FTP]\r\nLocalSave=True\r\nLocalPath=%s\r\nFTPRemoteFile=index.html\r\nFTPHours=0\r\nFTPMins=1\r\n' \
  "$out/local" >>"$home/Ostrel.ini"
printf '<p>~~WEBOUTTEMP~~ ~~WEBBAROMTR~~ ~~WEBRAINTDY~~</p>\r\n' >"$home/myhtml.html"

# A block every 10 s and a wind record every 5 s of console time.
start=$(date -d "-$apart hours" '+%Y-%m-%d %H:%M:%S')
probe_station_and_display --start "$start" --clock-rate "$rate" \
  --block-ms $((10000 / rate > 0 ? 10000 / rate : 1)) --wind-ms $((5000 / rate > 0 ? 5000 / rate : 1))

probe_start_ostrel
t0=$(date +%s.%N)
echo "Ostrel pid $pid on display $DISPLAY, folder $home"
echo "console clock from $start at ${rate}x: a console day every $(awk -v r="$rate" 'BEGIN {printf "%.0f", 86400 / r}') s"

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

awk '$1 % 24 == 0 {
    day = $1 / 24
    line = sprintf("console day %d: private %.2f MB", day, $2 / 1024)
    if (day > 1) line = line sprintf(" (%+.2f MB since day %d)", ($2 - prev) / 1024, day - 1)
    printf "%s, %d open files, %d threads\n", line, $3, $4
    prev = $2
  }' "$out/samples.txt" | tee "$out/summary.txt"
echo "log lines: $(wc -l <"$home/osrprog.log") in osrprog.log; program folder $(du -sk "$home" | cut -f1) KB" | tee -a "$out/summary.txt"
echo "samples (console hour, private KB, open files, threads) and logs in $out"
