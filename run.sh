#!/usr/bin/env bash
# Installs what is missing, builds and starts Ostrel.
# With no station device named in OSTREL_COM1..OSTREL_COM4, it starts the
# bundled station simulator and points COM1 and COM2 at it: a new program
# folder's first Comms/Files dialog offers COM 1 (the first port named),
# settings made before may name either.
# The simulator's records go to their own folder, Ostrel-simulator beside the
# program's default folder, so they never mix with a real station's; with a
# real station the program uses its default folder (~/.local/share/Ostrel).
# Both lie outside the repository: removing build/ keeps them.
# Without a display it runs the program headless under xvfb-run and says so
# (Ostrel --headless: no box waits on the hidden display).
# The first run (nothing built yet) says first that it may take some minutes.
# A copy of the program already running in the program folder is left alone:
# this run then says so and starts nothing (no simulator, no link replaced).
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -x build/Ostrel ] || [ ! -x build/ostrel-sim ]; then
  echo "First run: installing what is missing and building the program and the simulator; this may take some minutes."
fi
bash scripts/deps.sh
bash scripts/build.sh ostrel ostrel-sim  # the program and the simulator only; test.sh builds the rest

SIM_PID=
cleanup() { [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null || true; }
trap cleanup EXIT
simulator=
if [ -z "${OSTREL_COM1:-}${OSTREL_COM2:-}${OSTREL_COM3:-}${OSTREL_COM4:-}" ] && [ -z "${OSTREL_NO_SIM:-}" ]; then
  simulator=1
  export OSTREL_HOME="${OSTREL_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/Ostrel-simulator}"
fi

# A copy already running in the program folder keeps it as it is, with its
# simulator and the simulator's link: the program answers by the lock it
# takes at its start, so this run starts nothing.
if running=$(./build/Ostrel --check-running); then
  echo "$running already: this run starts nothing${simulator:+ (that copy keeps its station simulator and link)}."
  exit 0
fi

if [ -n "$simulator" ]; then
  # Made private to the user, as the program makes its folder; one that is
  # there already is left as it is.
  [ -d "$OSTREL_HOME" ] || mkdir -p -m 700 "$OSTREL_HOME"
  link="$OSTREL_HOME/station-sim"
  rm -f "$link"
  ./build/ostrel-sim --link "$link" --walk &
  SIM_PID=$!
  for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
  export OSTREL_COM1="$link" OSTREL_COM2="$link"
  echo "Station simulator running on $link (COM1 and COM2); program folder $OSTREL_HOME"
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  folder="${OSTREL_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/Ostrel}"
  # A first start asks for the serial port in a window nobody would see on
  # the hidden display. With the simulator the answer is known: the folder
  # gets what the first start's Done leaves (the defaults, COM 1 the
  # simulator's port). A real station's port is the user's to choose.
  if [ ! -e "$folder/Ostrel.ini" ]; then
    if [ -z "$SIM_PID" ]; then
      echo "The first start asks for the station's serial port in a window: start Ostrel once with a display, then run it headless." >&2
      exit 1
    fi
    mkdir -p -m 700 "$folder"
    ini=$(mktemp "$folder/Ostrel.ini.XXXXXX")  # the program sweeps a leftover one
    printf '[Main]\r\nHasRun=True\r\nfcom1=True\r\nfcom2=False\r\nfcom3=False\r\nfcom4=False\r\n' > "$ini"
    chmod 600 "$ini"
    mv "$ini" "$folder/Ostrel.ini"
    echo "First start without a display: the program folder is set up with COM 1 on the simulator."
  fi
  echo "No display: running Ostrel headless under xvfb-run; its records go to $folder"
  # Told it runs headless, the program opens no box on the hidden display:
  # what a box would say goes to the terminal and osrprog.log.
  xvfb-run -a -s "-screen 0 1280x800x24" ./build/Ostrel --headless
else
  ./build/Ostrel
fi
