#!/usr/bin/env bash
# The real-window test of an idle dictation: starts Qiv from a copy of its
# program folder under its own Xvfb display (SDL's dummy sound driver, whose
# device thread wakes some 43 times a second while the device is open),
# opens the dictation screen from the left menu and starts the dictation
# with a click on the input line, which plays the sentence's clip: the
# sound device's thread comes. Ctrl+P pauses the dictation; the device
# closes and its thread goes. Then the wake-ups of every thread are counted
# in each of three spans of 2 s of rest: the main thread's at most 500 (the
# frame's 20 ms tick is 100 of them, each present of the window more),
# every other thread's at most 4 (the window's surface has no renderer
# threads); a span over them counts only when the machine's load kept the
# program waiting (rest_lib.sh). Started again, the dictation's clip opens
# the device again; the frame's exit button ends the program.
#
#   veer_idle_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP162 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/veer_lib.sh"
source "$(dirname "$0")/rest_lib.sh"
e2e_arguments_take veer_idle_test program_folder xwin screen_picture out -- "$@"
e2e_test_begin veer_idle

# The program's threads that SDL's sound device runs (each takes its name
# a moment after it starts).
sound_threads() { cat /proc/"$program_pid"/task/*/comm 2>/dev/null | grep -c '^SDLAudio' || true; }
# Wake-ups of each thread between two lists of e2e_rest_threads (a thread
# that came in between counts from 0): false when one woke more than its
# bound; says each thread's wake-ups.
rest_kept() {  # BEFORE AFTER
  awk -v main="$program_pid" '
    NR == FNR { was[$1] = $2; next }
    { woken = $2 - was[$1]; most = $1 == main ? 500 : 4
      printf " %s %d", $4, woken; if (woken > most) over = 1 }
    END { exit over }' "$1" "$2"
}
sound_threads_are() { [ "$(sound_threads)" -eq "$1" ]; }

e2e_program_start veer_idle || fail "could not start the program"
e2e_program_started
e2e_help_close

# ---- screen 2 from the left menu; the advice window that opens is closed ----
e2e_veer_open "$out/veer_idle_screen.png" "$screen_picture"

# ---- the dictation starts: the clip plays; paused, the device closes ----
waiting_for="the sentence's clip after a click on the input line"
xwin click "$title" 400 400 || fail "could not click the input line"
e2e_poll 20 sound_threads_are 1 || fail "no sound device was opened for the sentence's clip"
waiting_for="the sound device to close after Ctrl+P"
xwin key Control_L+p || fail "could not press Ctrl+P"
e2e_poll 10 sound_threads_are 0 || fail "the sound device still runs 10 s after the pause"

# ---- every thread at rest ----
waiting_for="the paused dictation to rest"
e2e_rest_judge "$program_pid" rest_kept || fail "a thread of the paused dictation $rest_failure"

# ---- started again, the next clip opens the device again ----
waiting_for="the sentence's clip after the dictation started again"
xwin click "$title" 400 400 || fail "could not click the input line"
e2e_poll 20 sound_threads_are 1 || fail "no sound device was opened again for the next clip"

# ---- the end ----
xwin key Escape || fail "could not press Esc"
e2e_program_exit
echo "veer_idle_test: passed (wake-ups in each span of 2 s of rest:$rest_spans)"
