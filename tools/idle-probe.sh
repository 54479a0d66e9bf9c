#!/usr/bin/env bash
# What Ostrel costs while it sits beside a station. Starts the station
# simulator at the console's cadence (a block every 10 s, a wind record every
# 5 s) and the program on a private Xvfb with a program folder of its own,
# opens the additional-data and large-text windows, lets everything settle,
# then reads the program's CPU time and context switches from /proc over the
# run and takes a screenshot of every window at its start and its end. The
# switches of every thread are sampled each second, so a thread that ends
# during the run keeps the switches it made.
#
#   tools/idle-probe.sh [-s SECONDS] [-w WARMUP] [-b BUILD_DIR] [-o OUT_DIR] [-m] [-f] [-u]
#
#   -s  length of the measured run in seconds (default 300)
#   -w  seconds to wait after the start before measuring (default 90; the
#       windows open 15 s before its end: their buttons wait for the graphs)
#   -b  build folder holding Ostrel and ostrel-sim (default ./build, built first)
#   -o  folder for the program folder, logs, samples and screenshots
#       (default: a new temporary folder)
#   -m  measure with the main window alone (no other windows opened)
#   -f  publish by FTP every minute to a loopback FTP server
#       (/usr/bin/python3 -m pyftpdlib, anonymous, passive mode)
#   -u  unmap the main window before measuring (with -m): what the program
#       costs with nothing to draw, against the same run without -u
#
# Needs Xvfb; xdotool (to open the two windows; -u needs it) and ImageMagick's import
# (screenshots) are used when present. Nothing leaves the machine.
set -euo pipefail

seconds=300
warmup=90
build=
out=
mainOnly=
ftp=
unmap=
while getopts "s:w:b:o:mfuh" opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    w) warmup=$OPTARG ;;
    b) build=$OPTARG ;;
    o) out=$OPTARG ;;
    m) mainOnly=1 ;;
    f) ftp=1 ;;
    u) unmap=1 ;;
    *) sed -n '2,26p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
if [ -n "$unmap" ] && [ -z "$mainOnly" ]; then echo "-u goes with -m"; exit 2; fi
. "$(dirname "$0")/probe-setup.sh"
probe_folder idle-probe

if [ -n "$ftp" ]; then
  # An anonymous server on a free loopback port; one page a minute, passive.
  ftpPort=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  mkdir -p "$out/ftp"
  /usr/bin/python3 -m pyftpdlib -i 127.0.0.1 -p "$ftpPort" -w -d "$out/ftp" >"$out/ftp.log" 2>&1 &
  pids+=($!)
  printf 'FTPPort=%s\r\n[FTP]\r\nFTPen=True\r\nFTPServer=127.0.0.1\r\nFTPUser=anonymous\r\nFTPPass=\r\nFTPRemoteFile=index.html\r\nFTPHours=0\r\nFTPMins=1\r\nFTPact=False\r\n' \
    "$ftpPort" >>"$home/Ostrel.ini"
  printf '<p>~~WEBOUTTEMP~~ ~~WEBBAROMTR~~</p>\r\n' >"$home/myhtml.html"
fi

probe_station_and_display

probe_start_ostrel
echo "Ostrel pid $pid on display $DISPLAY, folder $home"

have() { command -v "$1" >/dev/null 2>&1; }
window() { xdotool search --name "$1" 2>/dev/null | head -n1; }
shots() {  # $1: suffix
  have import || return 0
  local name id
  for name in "Ostrel 2.02" "Ostrel Additional Data" "Ostrel Text Display"; do
    id=$(have xdotool && window "$name" || true)
    [ -n "$id" ] || continue
    import -window "$id" "$out/$(echo "$name" | tr ' .' '__')-$1.png" 2>/dev/null || true
  done
  import -window root "$out/screen-$1.png" 2>/dev/null || true
}

sleep $((warmup > 15 ? warmup - 15 : 0))
if [ -z "$mainOnly" ] && have xdotool; then
  main=$(window "Ostrel 2.02")
  if [ -n "$main" ]; then
    eval "$(xdotool getwindowgeometry --shell "$main")"
    # The button bar: seven buttons across the bottom; 5th Additional, 4th Display.
    xdotool mousemove --window "$main" $((WIDTH * 9 / 14)) $((HEIGHT - 20)) click 1
    sleep 1
    xdotool mousemove --window "$main" $((WIDTH * 7 / 14)) $((HEIGHT - 20)) click 1
    sleep 1
    xdotool key l  # "Show &large text window"
    sleep 1
    xdotool mousemove 1270 1010  # the pointer off every window
  else
    echo "main window not found: measuring without the other windows"
  fi
fi
if [ -n "$unmap" ]; then
  have xdotool || { echo "-u needs xdotool"; exit 2; }
  main=$(window "Ostrel 2.02")
  [ -n "$main" ] || { echo "main window not found: cannot unmap it"; exit 1; }
  xdotool windowunmap "$main"
fi
sleep $((warmup > 15 ? 12 : warmup))

# Process CPU time (all threads, clock ticks), the main thread's CPU time (ns)
# and voluntary / involuntary switches (main thread, and all threads).
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
mainNs() { awk '{print $1}' "/proc/$pid/schedstat"; }
switches() { awk '/^voluntary_ctxt_switches/ {print $2}' "$1"; }
allSwitches() { cat /proc/$pid/task/*/status | awk -v k="$1" '$1 == k":" {s += $2} END {print s}'; }
# One line per thread: its id, its voluntary switches so far and its name.
threadSwitches() {
  awk 'FNR == 1 {n = split(FILENAME, p, "/"); id = p[n - 1]}
    $1 == "Name:" {sub(/^Name:[ \t]*/, ""); name = $0}
    $1 == "voluntary_ctxt_switches:" {print id, $2, name}' /proc/$pid/task/*/status 2>/dev/null || true
}

shots start
hz=$(getconf CLK_TCK)
t0=$(date +%s.%N)
ticks0=$(ticks); ns0=$(mainNs)
vol0=$(switches "/proc/$pid/status"); all0=$(allSwitches voluntary_ctxt_switches)
inv0=$(allSwitches nonvoluntary_ctxt_switches)
: >"$out/per-second.txt"
threadSwitches | sed 's/^/0 /' >"$out/threads.txt"
threads0=$(ls /proc/$pid/task | wc -l)
prev=$vol0
next=$(date +%s)
for ((s = 1; s <= seconds; s++)); do
  next=$((next + 1))
  sleep "$(awk -v n="$next" -v now="$(date +%s.%N)" 'BEGIN {d = n - now; print (d > 0 ? d : 0)}')"
  kill -0 "$pid" 2>/dev/null || { echo "Ostrel ended during the run"; exit 1; }
  cur=$(switches "/proc/$pid/status")
  echo "$s $((cur - prev))" >>"$out/per-second.txt"
  threadSwitches | sed "s/^/$s /" >>"$out/threads.txt"
  prev=$cur
done
t1=$(date +%s.%N)
ticks1=$(ticks); ns1=$(mainNs)
vol1=$(switches "/proc/$pid/status"); all1=$(allSwitches voluntary_ctxt_switches)
inv1=$(allSwitches nonvoluntary_ctxt_switches)
threads1=$(ls /proc/$pid/task | wc -l)
# Every thread's switches from its first sample (0 for one started during the
# run) to its last, so threads that ended count too.
read -r sampled seen < <(awk '$1 == 0 {base[$2] = $3} {last[$2] = $3; ids[$2] = 1}
  END {for (t in ids) {s += last[t] - (t in base ? base[t] : 0); n++} print s, n}' "$out/threads.txt")
# The same by thread name (threads of one name summed), largest first.
byName=$(awk '$1 == 0 {base[$2] = $3} {last[$2] = $3; id = $2; $1 = $2 = $3 = ""; sub(/^ +/, ""); name[id] = $0}
  END {for (t in last) sum[name[t]] += last[t] - (t in base ? base[t] : 0); for (n in sum) printf "%d %s\n", sum[n], n}' \
  "$out/threads.txt" | sort -rn | awk '{c = $1; $1 = ""; printf "%s%s: %d", (NR > 1 ? ", " : ""), substr($0, 2), c}')
shots end
shown=$(have xdotool && for n in "Ostrel 2.02" "Ostrel Additional Data" "Ostrel Text Display"; do
  [ -n "$(xdotool search --onlyvisible --name "$n" 2>/dev/null)" ] && printf '"%s" ' "$n"; done || true)
rss=$(awk '/^VmRSS/ {print $2 " " $3}' "/proc/$pid/status")
anon=$(awk '/^RssAnon/ {print $2 " " $3}' "/proc/$pid/status")

awk -v t0="$t0" -v t1="$t1" -v k0="$ticks0" -v k1="$ticks1" -v hz="$hz" -v n0="$ns0" -v n1="$ns1" \
    -v v0="$vol0" -v v1="$vol1" -v a0="$all0" -v a1="$all1" -v i0="$inv0" -v i1="$inv1" \
    -v rss="$rss" -v anon="$anon" -v shown="$shown" -v per="$out/per-second.txt" \
    -v sampled="$sampled" -v seen="$seen" -v th0="$threads0" -v th1="$threads1" -v byName="$byName" 'BEGIN {
  span = t1 - t0
  printf "measured seconds                 %.1f\n", span
  printf "CPU, process (stat ticks)        %.2f s = %.3f %% of a core\n", (k1 - k0) / hz, 100 * (k1 - k0) / hz / span
  printf "CPU, main thread (schedstat)     %.3f s = %.3f %% of a core\n", (n1 - n0) / 1e9, 100 * (n1 - n0) / 1e9 / span
  printf "voluntary switches, main thread  %d = %.2f per second\n", v1 - v0, (v1 - v0) / span
  printf "voluntary switches, all threads  %d = %.2f per second (sum at the end less sum at the start)\n", a1 - a0, (a1 - a0) / span
  printf "voluntary switches, every thread %d = %.2f per second (sampled each second, ended threads too)\n", sampled, sampled / span
  printf "  by thread name: %s\n", byName
  printf "threads alive at start / end     %d / %d; thread ids seen %d\n", th0, th1, seen
  printf "involuntary switches, all        %d\n", i1 - i0
  while ((getline line < per) > 0) {
    split(line, f, " ")
    n++; if (f[2] == 0) zero++; if (f[2] > max) max = f[2]
    hist[f[2] > 9 ? "10+" : f[2]]++
  }
  printf "seconds without a main-thread switch: %d of %d; most in one second: %d\n", zero, n, max
  printf "switches per second -> seconds:"
  for (k = 0; k <= 9; k++) if (k in hist) printf " %d:%d", k, hist[k]
  if ("10+" in hist) printf " 10+:%d", hist["10+"]
  printf "\nresident %s (anonymous %s)\n", rss, anon
  printf "windows shown: %s\n", shown
}' | tee "$out/summary.txt"
if [ -n "$ftp" ]; then
  echo "FTP uploads during the whole run: $(grep -c 'STOR ' "$out/ftp.log" || true) files" | tee -a "$out/summary.txt"
fi
echo "samples, logs and screenshots in $out"
