#!/usr/bin/env bash
# The real-window test of a library replaced under screen 4's tape: starts
# Qiv from a copy of its program folder under its own Xvfb display, opens
# screen 4 from the left menu and starts its tape. Each clip the program
# sounds is first written out of the library into "Temp/TempNNN.wav": that
# is the playback's trace. Once the tape has stepped to its second clip,
# another program puts the second demo library in the chosen one's place (a
# copy renamed over it). With no key or click, the tape's next step raises
# the box "[提示]句库已被替换": no clip is written after the replacement and
# the learner's file is as it was at the replacement (nothing stored).
# Enter closes the box, the home page is back (against bitmap 130) and no
# clip is written after it either; the exit button ends the program with 0.
#
#   mass_swap_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP151 BITMAP130 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take mass_swap_test program_folder xwin screen_picture home_picture out -- "$@"
e2e_test_begin mass_swap
box="[提示]句库已被替换"
chosen=Daily01.vub
other=Daily02.vub
home_checks=(size 800 800 600 600 differ "$home_picture" 520x110+110+25 520x110+110+25 0 0
  differ "$home_picture" 99x180+0+420 99x180+0+420 0 0)
sums() { cat "$folder"/User/*.dat | md5sum; }
# A clip written for the sound after the marker file was.
clip_after() {  # MARKER
  [ -n "$(find "$folder/Temp" -maxdepth 1 -name 'Temp*.wav' -newer "$1" 2>/dev/null)" ]
}
# A marker whose time is now: after every clip written so far.
mark() {  # FILE
  touch "$1" || fail "could not touch $1"
}

e2e_program_start mass_swap || fail "could not start the program"
e2e_program_started
e2e_help_close
[ -e "$folder/Sentence/$chosen" ] && [ -e "$folder/Sentence/$other" ] || fail "the demo libraries are missing"

# ---- screen 4 and its tape ----
waiting_for="screen 4 after a click on \"单词汇总\""
xwin click "$title" 50 346 || fail "could not click the left menu"
e2e_shot_until "$out/mass_swap_screen.png" "$screen_picture" 420x280+352+227 1000 117600
mark "$scratch/started"
waiting_for="the tape's first clip after a click on its button"
xwin click "$title" 146 539 || fail "could not click the tape's button"
e2e_poll 20 clip_after "$scratch/started" || fail "the tape sounded no clip"
mark "$scratch/first"
waiting_for="the tape's step to its second clip"
e2e_poll 40 clip_after "$scratch/first" || fail "the tape made no step"

# ---- the library replaced: the next step raises the box ----
cp "$folder/Sentence/$other" "$folder/Sentence/swap.tmp" || fail "could not copy $other"
mv -f "$folder/Sentence/swap.tmp" "$folder/Sentence/$chosen" || fail "could not put $other in place"
mark "$scratch/replaced"
replaced=$(sums)
waiting_for="the box \"$box\" at the tape's next step"
e2e_bounded 50 "$xwin" wait "$box" 40 >/dev/null || fail "no box \"$box\" at the tape's step after the replacement"
! clip_after "$scratch/replaced" || fail "a clip was sounded after the library was replaced"
[ "$(sums)" = "$replaced" ] || fail "the step after the replacement stored in the learner's file"
e2e_shot_of "$xwin" "$box" "$out/mass_swap_box.png" || fail "no screenshot of the box"

# ---- Enter closes it: the home page, no clip after ----
e2e_box_enter "$box"
waiting_for="the home page after the box"
e2e_until "$title" "$out/mass_swap_home.png" "${home_checks[@]}" ||
  fail "the window does not show the home page (the pixels that differ: $(echo $measured))"
! clip_after "$scratch/replaced" || fail "a clip was sounded after the box"
[ ! -e "$folder/Temp/MassWord.tmp" ] || fail "the end of screen 4's run left Temp/MassWord.tmp"

# ---- the end ----
e2e_program_exit
echo "mass_swap_test: passed (screenshots $out/mass_swap_box.png, $out/mass_swap_home.png)"
