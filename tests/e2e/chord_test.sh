#!/usr/bin/env bash
# The real-window test of chords whose key events come together, as a
# remote desktop, an input tool or a quick hand sends them: on screen 2,
# Ctrl+S starts the dictation and Ctrl+P pauses it (both act on the key's
# release), in the study-results window Shift+Tab goes back a page (on
# Tab's release). Each chord is sent through XTest as its four events with
# no pause between them, in both orders of the releases: the key before the
# modifier, and the modifier first, as xdotool sends a chord (also with its
# 12 ms between events).
#
#   chord_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP147 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take chord_test program_folder xwin results_picture out -- "$@"
e2e_test_begin chord

e2e_program_start chord || fail "could not start the program"
e2e_program_started
e2e_help_close

# ---- screen 2, stopped: its Start button ----
waiting_for="screen 2 after a click on \"逆向听写\""
xwin click "$title" 50 262 || fail "could not click the left menu"
idea="“逆向听写”学习方法的建议"
xwin wait "$idea" 20 >/dev/null || fail "no advice window at the screen's start"
xwin click "$idea" 300 218 || fail "could not click the advice window's close button"
xwin gone "$idea" 10 || fail "the advice window stayed open"
button=57x26+647+535
e2e_shot_steady "$out/chord_stopped.png" "$button"

# The button shows Pause once the dictation runs and Start again once it is
# paused (lit or not): each chord changes the button from its last look.
chord_turns() {  # LOOK WHAT EVENT...
  local look=$1 before
  waiting_for="the button to change after $2"
  shift 2
  before="$scratch/chord_before.png"
  cp "$shot" "$before"
  xwin keys "$@" || fail "could not send the key events"
  e2e_shot_until "$out/chord_$look.png" "$before" "$button" 100 1482
  e2e_shot_steady "$out/chord_$look.png" "$button"
}
chord_runs() { chord_turns running "$@"; }
chord_stops() { chord_turns paused "$@"; }
chord_runs "Ctrl+S, S up first, together" 0 +Control_L +s -s -Control_L
chord_stops "Ctrl+P, Ctrl up first, together" 0 +Control_L +p -Control_L -p
chord_runs "Ctrl+S, Ctrl up first, 12 ms apart" 12 +Control_L +s -Control_L -s
chord_stops "Ctrl+P, P up first, together" 0 +Control_L +p -p -Control_L

# ---- the study-results window: Tab forward, Shift+Tab back ----
feat_title="学习成绩"
picture=$results_picture
waiting_for="the study-results window after a click on \"成绩\""
xwin click "$title" 577 10 || fail "could not click the top bar"
xwin wait "$feat_title" 10 >/dev/null || fail "no study-results window"
# The title of page 0 and of page 1, as bitmap 147 holds them.
page0=73x19+563+484
page1=73x19+563+504
e2e_shot_until "$out/chord_results.png" "$picture" 73x19+168+38 0 0 "$feat_title" "$page0"
waiting_for="page 1 after Tab"
xwin key Tab || fail "could not press Tab"
e2e_shot_until "$out/chord_results.png" "$picture" 73x19+168+38 0 0 "$feat_title" "$page1"
waiting_for="page 0 after Shift+Tab, Shift up first, together"
xwin keys 0 +Shift_L +Tab -Shift_L -Tab || fail "could not send the key events"
e2e_shot_until "$out/chord_results.png" "$picture" 73x19+168+38 0 0 "$feat_title" "$page0"
xwin key Tab || fail "could not press Tab"
e2e_shot_until "$out/chord_results.png" "$picture" 73x19+168+38 0 0 "$feat_title" "$page1"
waiting_for="page 0 after Shift+Tab, Tab up first, together"
xwin keys 0 +Shift_L +Tab -Tab -Shift_L || fail "could not send the key events"
e2e_shot_until "$out/chord_results.png" "$picture" 73x19+168+38 0 0 "$feat_title" "$page0"
xwin key Escape || fail "could not press Esc"
xwin gone "$feat_title" 10 || fail "Esc did not close the study-results window"

e2e_program_exit
echo "chord_test: passed (screenshots $out/chord_running.png, $out/chord_paused.png, $out/chord_results.png)"
