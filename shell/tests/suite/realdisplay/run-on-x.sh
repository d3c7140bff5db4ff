#!/usr/bin/env bash
# Runs a test program on an X server of its own: Xvfb at the screen size given, on a display
# number it picks itself, with the openbox window manager, and Qt's xcb platform. Both are ended
# by their process id when the program ends, whatever its outcome. The program is ended after
# --limit seconds (default 540): a test command that kills this script on its own time limit
# kills it outright, and the servers and their folder would be left behind. Nothing is written
# outside a temporary folder of its own.
#
# usage: run-on-x.sh [--limit SECONDS] WIDTHxHEIGHT program [arguments]
set -u
limit=540
if [ "${1:-}" = --limit ]; then
  limit=$2
  shift 2
fi
size=$1
shift
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "run-on-x.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
dir=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$dir"
}
trap finish EXIT
trap 'exit 1' INT TERM

# Xvfb writes the display number it took once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do
  grep -q . "$dir/display" 2>/dev/null && break
  kill -0 "${pids[0]}" 2>/dev/null || break
  sleep 0.1
done
display=$(head -n1 "$dir/display" 2>/dev/null)
[ -n "$display" ] || { echo "run-on-x.sh: Xvfb did not start" >&2; cat "$dir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

# openbox runs its start-up command once it manages the screen; its settings and log stay here,
# as does the runtime folder of the program.
mkdir -p "$dir/config" "$dir/cache"
mkdir -m 700 "$dir/runtime"
export XDG_RUNTIME_DIR="$dir/runtime"
XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" openbox --sm-disable --startup "touch $dir/wm-ready" >"$dir/wm.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do
  [ -e "$dir/wm-ready" ] && break
  kill -0 "${pids[1]}" 2>/dev/null || break
  sleep 0.1
done
[ -e "$dir/wm-ready" ] || { echo "run-on-x.sh: the window manager did not start" >&2; cat "$dir/wm.log" >&2; exit 1; }

# Waited for in the background, so that a TERM to this script ends the servers at once.
QT_QPA_PLATFORM=xcb timeout --kill-after=10 "$limit" "$@" </dev/null &
pids=("$!" "${pids[@]}")
wait "${pids[0]}"
