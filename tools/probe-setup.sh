# What the probes share (sourced by idle-probe.sh, startup-probe.sh and
# memory-probe.sh): a program folder of its own for a station PC that has run
# before, the station simulator on a pseudo-terminal, a private Xvfb, and an
# exit trap that ends every process they started, the last started first.

# $1: the probe's name (its default output folder's prefix). Uses $build and
# $out as the options left them; sets root, build, out, home and pids.
# Without a build folder named (-b), the program and the simulator are built
# into ./build first (scripts/build.sh: up to date, it builds nothing); a
# folder named must hold them already.
probe_folder() {
  root=$(cd "$(dirname "$0")/.." && pwd)
  out=${out:-$(mktemp -d "/tmp/$1.XXXXXX")}
  mkdir -p "$out"
  out=$(cd "$out" && pwd)
  if [ -z "$build" ]; then
    echo "Building Ostrel and the station simulator (scripts/build.sh ostrel ostrel-sim; a first build takes some minutes)"
    if ! bash "$root/scripts/build.sh" ostrel ostrel-sim >"$out/build.log" 2>&1; then
      tail -n 20 "$out/build.log" >&2
      echo "$1: the build failed (its output: $out/build.log)" >&2
      exit 1
    fi
    build=$root/build
  fi
  if [ ! -x "$build/Ostrel" ] || [ ! -x "$build/ostrel-sim" ]; then
    echo "$1: no Ostrel and ostrel-sim in $build: build them first (scripts/build.sh ostrel ostrel-sim), or name their folder with -b" >&2
    exit 1
  fi
  build=$(cd "$build" && pwd)
  home=$out/home
  rm -rf "$home"
  mkdir -p "$home"
  cp "$build"/*.WAV "$home"/ 2>/dev/null || true
  # A station PC on COM1 that has run before: no first-run dialog.
  printf '[Main]\r\nHasRun=True\r\nfcom1=True\r\nfcom2=False\r\nfcom3=False\r\nfcom4=False\r\nfromnet=False\r\nbcastnet=False\r\n' \
    >"$home/Ostrel.ini"
  pids=()
  trap probe_cleanup EXIT
}

probe_cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || continue
    for _ in $(seq 100); do kill -0 "${pids[i]}" 2>/dev/null || break; sleep 0.1; done
    kill -9 "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
}

# The simulator at the console's cadence on $link (with the simulator's
# options given, if any), and a private display.
probe_station_and_display() {
  link=$home/station-sim
  "$build/ostrel-sim" --link "$link" --walk "$@" >"$out/sim.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done

  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -n1 "$out/display")
}

# The program on the simulator's port and the private display, told it runs
# headless: a box (a port that cannot be opened, say) never waits unseen, it
# ends the program instead, which the probe then reports. Sets pid.
probe_start_ostrel() {
  OSTREL_HOME=$home OSTREL_COM1=$link QT_QPA_PLATFORM=xcb "$build/Ostrel" --headless >"$out/ostrel.log" 2>&1 &
  pid=$!
  pids+=($pid)
}
