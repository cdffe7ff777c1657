#!/usr/bin/env bash
# The real-window test of an idle wait for input: the window program of the
# real-window test, shown and left alone under its own Xvfb display, sleeps
# until the X server sends something, where looking for input every 2 ms
# woke it 500 times a second. Its voluntary context switches are counted
# over 2 s of rest (at most 40), then a typed character must still redraw
# its block at once, and the close request end it with 0.
#
#   idle_test.sh PROGRAM XWIN_HELPER OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take idle_test program xwin out -- "$@"
title="Orvanta e2e"
e2e_folder_new qi
e2e_processes_watch
mkdir -p "$folder/Module" "$folder/Sentence" "$folder/Temp" "$folder/User" "$out"
cp "$program" "$folder/"
e2e_display_start "$out/xvfb_idle.log" || exit 1
SDL_AUDIODRIVER=dummy "$folder/$(basename "$program")" >"$out/idle.log" 2>&1 &
program_pid=$!
window=$(e2e_bounded 35 "$xwin" wait "$title" 30) || { echo "idle_test: no window"; cat "$out/idle.log"; exit 1; }

switches() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$program_pid/status"; }
sleep 1
before=$(switches)
sleep 2
woken=$(($(switches) - before))
[ "$woken" -le 40 ] || { echo "idle_test: the idle window woke $woken times in 2 s"; exit 1; }

pixel() { e2e_bounded 20 import -window "$window" "$out/idle_window.png" && convert "$out/idle_window.png" -format "%[hex:p{150,450}]" info: | cut -c1-6; }
first=$(pixel)
e2e_bounded 10 "$xwin" key a
for _ in $(seq 1 30); do
  [ "$(pixel)" != "$first" ] && break
  sleep 0.2
done
[ "$(pixel)" != "$first" ] || { echo "idle_test: the typed character did not redraw the block after the rest"; exit 1; }

e2e_bounded 10 "$xwin" close "$title"
for _ in $(seq 1 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && { echo "idle_test: the program did not end after the close request"; exit 1; }
set +e
wait "$program_pid"
code=$?
set -e
program_pid=""
[ "$code" -eq 0 ] || { echo "idle_test: the program ended with $code"; exit 1; }
echo "idle_test: passed (woken $woken times in 2 s of rest)"
