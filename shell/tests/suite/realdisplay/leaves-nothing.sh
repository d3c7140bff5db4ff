#!/usr/bin/env bash
# run-on-x.sh leaves nothing behind: a program that outlives its time limit, one that crashes, and
# a TERM to the script itself each end the X server and window manager by their process id, and
# neither the home folder nor the temporary folder keeps a file of theirs.
#
# usage: leaves-nothing.sh path/to/run-on-x.sh
set -u
runOnX=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
# The children of a process, read from /proc (a bare system may lack the process tools).
childrenOf() {
  for status in /proc/[0-9]*/status; do
    grep -qx "PPid:[[:space:]]*$1" "$status" 2>/dev/null && basename "$(dirname "$status")"
  done
}

# The program tells it has started; the processes the script started beside it are noted then.
started='touch "$NOTE.started"; '
for case in limit crash term; do
  home="$work/$case/home"
  tmp="$work/$case/tmp"
  note="$work/$case/servers"
  mkdir -p "$home" "$tmp"
  case $case in
    limit) program="${started}sleep 60"; args=(--limit 3);;
    crash) program="${started}sleep 2; kill -SEGV \$\$"; args=();;
    term) program="${started}sleep 60"; args=();;
  esac
  env -u DISPLAY -u XAUTHORITY HOME="$home" TMPDIR="$tmp" NOTE="$note" \
    bash "$runOnX" "${args[@]}" 1366x768 bash -c "$program" </dev/null >"$work/$case.log" 2>&1 &
  script=$!
  for _ in $(seq 300); do [ -e "$note.started" ] && break; sleep 0.1; done
  childrenOf "$script" >"$note"
  [ $case = term ] && kill -TERM "$script"
  wait "$script" && fail "$case: the script ended well"
  [ -e "$note.started" ] || { fail "$case: the program did not run"; cat "$work/$case.log" >&2; continue; }
  rm "$note.started"
  [ "$(wc -l <"$note")" -ge 3 ] || fail "$case: not every process of the script was seen: $(cat "$note")"
  for pid in $(cat "$note"); do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && { fail "$case: process $pid ($(cat /proc/"$pid"/comm 2>/dev/null)) is still running"; kill "$pid"; }
  done
  left=$(find "$home" "$tmp" -mindepth 1)
  [ -z "$left" ] || fail "$case: files left behind: $left"
done
[ $failures -eq 0 ] && echo "run-on-x.sh left nothing behind"
exit $((failures > 0))
