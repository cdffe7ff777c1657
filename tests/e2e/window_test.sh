#!/usr/bin/env bash
# The real-window test: assembles a program folder in a short temporary
# path, starts the window program there under its own Xvfb display, waits
# for its window, takes a screenshot, checks the pixels it drew, sends the
# window manager's close request and checks that the program ended with 0.
#
#   window_test.sh PROGRAM XWIN_HELPER OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take window_test program xwin out -- "$@"
title="Orvanta e2e"
e2e_folder_new qe
e2e_processes_watch

mkdir -p "$folder/Module" "$folder/Sentence" "$folder/Temp" "$folder/User" "$out"
cp "$program" "$folder/"
program="$folder/$(basename "$program")"

e2e_display_start "$out/xvfb_window.log" || exit 1

# Without a sound card SDL would try every audio driver in turn.
SDL_AUDIODRIVER=dummy "$program" >"$out/program.log" 2>&1 &
program_pid=$!

window=$(e2e_bounded 35 "$xwin" wait "$title" 30) || { echo "window_test: no window"; cat "$out/program.log"; exit 1; }

# The first present follows the map, later under load, and the scroll-bar
# child paints after its parent: screenshots until the background and the
# thumb are painted, and the checks look at the last one.
e2e_until "$title" "$out/e2e_window.png" pixel 5 5 204060 pixel 710 300 C0C0C0 || true
on_shot() { e2e_bounded 20 "$xwin" check "$shot" "$@" 2>/dev/null; }
check() {
  local got
  got=$(on_shot pixel "$1" "$2" "$3") || { echo "window_test: pixel ($1,$2) is $got, expected $3 ($4)"; exit 1; }
}
size=$(on_shot size 800 800 600 600) || { echo "window_test: window is $size, expected 800x600"; exit 1; }
check 5 5 "204060" "background"
check 150 150 "FF0000" "red block"
check 450 150 "00C000" "green block"
# The scroll-bar control, drawn by the layer: its track and thumb.
check 710 300 "C0C0C0" "scroll-bar thumb face"
# The Chinese text drawn in the system font leaves dark pixels in its box.
on_shot dark 64x16+100+260 1 >/dev/null || { echo "window_test: no text drawn at (100,260)"; exit 1; }

e2e_bounded 10 "$xwin" close "$title"
if ! e2e_poll 10 e2e_program_ended; then
  echo "window_test: the program did not end after the close request"
  exit 1
fi
set +e
wait "$program_pid"
code=$?
set -e
program_pid=""
[ "$code" -eq 0 ] || { echo "window_test: the program ended with $code"; cat "$out/program.log"; exit 1; }
echo "window_test: passed (screenshot $out/e2e_window.png)"
