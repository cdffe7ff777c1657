#!/usr/bin/env bash
# The real-window test of a library replaced under a running screen 3,
# met by its scroll bar and by its timer rather than a key: starts
# Qiv from a copy of its program folder under its own Xvfb display and
# opens screen 3 from the left menu. Another program then puts the second
# demo library in the chosen one's place (a copy renamed over it) and the
# learner clicks the page's scroll bar: the bar's move ends the run with
# the box "[提示]句库已被替换", and two spaces typed at once after the click
# (one process, 20 ms an event) answer nothing: the windows are listed every
# 100 ms, the box is in every listing from the first that finds it, over at
# least 500 ms, and is still there once the program has handled the last
# space. The learner's file is as it was before the click (nothing
# stored). Enter closes the box and the home page is back (against
# bitmap 130). Then screen 3 again, continuous reading with read count 0
# and an interval of 2 s: once a step has moved the current sentence (the
# page changes), the library is replaced again (the first library put
# back); the next step, with no key or click, raises the box, the learner's
# file as it was at the replacement. Enter closes it; the exit button ends
# the program with 0.
#
#   feel_swap_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP150 BITMAP130 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take feel_swap_test program_folder xwin screen_picture home_picture out -- "$@"
e2e_test_begin feel_swap
box="[提示]句库已被替换"
chosen=Daily01.vub
other=Daily02.vub

# The program's stage log (QIV_STAGE_LOG): each key event it takes and each
# present. The spaces are handled once it has presented after taking the
# last space's release.
stages="$scratch/stages.log"
export QIV_STAGE_LOG="$stages"
spaces_handled() {  # COUNT
  awk -v count="$1" '$1 == "key" && $2 == 0 && $3 == 32 { if (++released == count) taken = $7 }
    $1 == "present" && taken != "" && $2 > taken { handled = 1 }
    END { exit !handled }' "$stages"
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
home_checks=(size 800 800 600 600 differ "$home_picture" 520x110+110+25 520x110+110+25 0 0
  differ "$home_picture" 99x180+0+420 99x180+0+420 0 0)
page=590x320+183+110
sums() { cat "$folder"/User/*.dat | md5sum; }
# Another library put in the chosen one's place as another program puts it:
# a copy renamed over it.
replace_with() {  # FILE
  cp "$1" "$folder/Sentence/swap.tmp" || fail "could not copy $1"
  mv -f "$folder/Sentence/swap.tmp" "$folder/Sentence/$chosen" || fail "could not put $1 in place"
}
# Enter pressed until the box goes, then the home page.
box_close() {  # PICTURE
  e2e_box_enter "$box"
  waiting_for="the home page after the box"
  e2e_until "$title" "$1" "${home_checks[@]}" ||
    fail "the window does not show the home page (the pixels that differ: $(echo $measured))"
  [ ! -e "$folder/Temp/FeelList.tmp" ] || fail "the end of screen 3's run left Temp/FeelList.tmp"
}
screen3_open() {  # PICTURE
  waiting_for="screen 3 after a click on \"读来读去\""
  xwin click "$title" 50 304 || fail "could not click the left menu"
  e2e_shot_until "$1" "$screen_picture" "$page" 800 188800
  e2e_shot_steady "$1" "$page"
}

e2e_program_start feel_swap || fail "could not start the program"
e2e_program_started
e2e_help_close
[ -e "$folder/Sentence/$chosen" ] && [ -e "$folder/Sentence/$other" ] || fail "the demo libraries are missing"
cp "$folder/Sentence/$chosen" "$scratch/first.vub"

# ---- screen 3; the library replaced, then its scroll bar clicked ----
screen3_open "$out/feel_swap_screen.png"
replace_with "$folder/Sentence/$other"
before=$(sums)
waiting_for="the box \"$box\" after a click on the page's scroll bar, spaces typed at once"
xwin click "$title" 789 429 || fail "could not click the scroll bar's lower arrow"
xwin keys 20 +space -space +space -space &
typist=$!
e2e_cleanup_add 'kill "$typist" 2>/dev/null || true'
listings=()
start=$(now_ms)
first=""
last=""
while :; do
  at=$(now_ms)
  seen=0
  e2e_bounded 5 "$xwin" wait "$box" 0 >/dev/null 2>&1 && seen=1
  listings+=("$((at - start)):$seen")
  if [ "$seen" = 1 ]; then
    [ -n "$first" ] || first=$at
    last=$at
  elif [ -n "$first" ]; then
    fail "the box went at $((at - start)) ms after the click (listings: ${listings[*]})"
  fi
  [ -z "$first" ] || ! spaces_handled 2 || [ $((last - first)) -lt 500 ] || break
  [ $((at - start)) -lt 30000 ] || fail "no box, or the spaces never handled (listings: ${listings[*]}; stage log: $stages)"
  rest=$((100 - ($(now_ms) - at)))
  [ "$rest" -le 0 ] || sleep "0.$(printf '%03d' "$rest")"
done
wait "$typist" || fail "could not type the spaces"
[ "$(sums)" = "$before" ] || fail "the scroll bar's move after the replacement stored in the learner's file"
e2e_shot_of "$xwin" "$box" "$out/feel_swap_box.png" || fail "no screenshot of the box"
box_close "$out/feel_swap_home.png"

# ---- continuous reading with read count 0: replaced after a step ----
screen3_open "$out/feel_swap_again.png"
waiting_for="the read count 0 and the interval 2 s"
e2e_key_repeat 10 Left
xwin click "$title" 572 462 || fail "could not click the interval's gutter"
xwin keys 20 +Shift_L +Right -Right +Right -Right -Shift_L || fail "could not set the interval"
waiting_for="continuous reading after a click on its start"
e2e_shot_steady "$out/feel_swap_set.png" "$page"
xwin click "$title" 675 547 || fail "could not click the start of continuous reading"
e2e_shot_steady "$out/feel_swap_started.png" "$page"
waiting_for="continuous reading's step (the current sentence moved)"
e2e_until "$title" "$out/feel_swap_step.png" differ "$out/feel_swap_started.png" "$page" "$page" 20 999999 ||
  fail "continuous reading made no step (${measured:-?} pixels of the page differ)"
replace_with "$scratch/first.vub"
replaced=$(sums)
waiting_for="the box \"$box\" at continuous reading's next step"
e2e_bounded 20 "$xwin" wait "$box" 10 >/dev/null || fail "no box \"$box\" at the step after the replacement"
[ "$(sums)" = "$replaced" ] || fail "the step after the replacement stored in the learner's file"
box_close "$out/feel_swap_home_again.png"

# ---- the end ----
e2e_program_exit
echo "feel_swap_test: passed (the box listed from $((first - start)) to $((last - start)) ms after the click; screenshots" \
  "$out/feel_swap_box.png, $out/feel_swap_home_again.png)"
