#!/usr/bin/env bash
# The real-window test of another edition of the chosen lesson put in the
# chosen library's place: the same volume and lesson in its stamp (so the
# same key), another file with other sentences. Starts Qiv from a copy of
# its program folder under its own Xvfb display. Screen 2 is opened and
# the dictation started; another program renames the other edition (the
# second demo library with the first one's stamp) over the chosen library;
# the learner types a word and a space: the box "[提示]句库已被改动" comes
# (the same lesson changed, not another library put in its place) and the
# learner's file is as it was before the word (nothing judged against the
# sentence still shown, nothing stored). Enter closes the box and the home
# page is back (against bitmap 130). Screen 3 is then opened
# on the edition now in place, the first edition is renamed back over it,
# and Page Down raises the same box with the learner's file as it was.
# The exit button ends the program with 0.
#
#   edition_swap_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP162 BITMAP150 BITMAP130 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/veer_lib.sh"
e2e_arguments_take edition_swap_test program_folder xwin veer_picture feel_picture home_picture out -- "$@"
e2e_test_begin edition_swap
box="[提示]句库已被改动"
chosen=Daily01.vub
other=Daily02.vub

home_checks=(size 800 800 600 600 differ "$home_picture" 520x110+110+25 520x110+110+25 0 0
  differ "$home_picture" 99x180+0+420 99x180+0+420 0 0)
sums() { cat "$folder"/User/*.dat | md5sum; }
# A library put in the chosen one's place as another program puts it: a
# copy renamed over it.
replace_with() {  # FILE
  cp "$1" "$folder/Sentence/swap.tmp" || fail "could not copy $1"
  mv -f "$folder/Sentence/swap.tmp" "$folder/Sentence/$chosen" || fail "could not put $1 in place"
}
# The box awaited, its screenshot kept, the learner's file compared with
# the one before the action; Enter pressed until the box goes, then the
# home page.
box_then_home() {  # NAME SUMS
  waiting_for="the box \"$box\" after the $1's action"
  e2e_bounded 20 "$xwin" wait "$box" 10 >/dev/null || fail "no box \"$box\" after the $1's action"
  e2e_shot_of "$xwin" "$box" "$out/edition_swap_$1_box.png" || fail "no screenshot of the box"
  [ "$(sums)" = "$2" ] || fail "the $1's action after the change stored in the learner's file"
  e2e_box_enter "$box"
  waiting_for="the home page after the box"
  e2e_until "$title" "$out/edition_swap_$1_home.png" "${home_checks[@]}" ||
    fail "the window does not show the home page (the pixels that differ: $(echo $measured))"
}

e2e_program_start edition_swap || fail "could not start the program"
e2e_program_started
e2e_help_close
[ -e "$folder/Sentence/$chosen" ] && [ -e "$folder/Sentence/$other" ] || fail "the demo libraries are missing"
# The other edition: the second library's sentences under the first one's
# stamp (32 bytes at 2048: volume and lesson), twenty of them (the Sent
# table's count, three bytes low first at 204804).
cp "$folder/Sentence/$chosen" "$scratch/first.vub"
cp "$folder/Sentence/$other" "$scratch/edition.vub"
dd if="$scratch/first.vub" of="$scratch/edition.vub" bs=1 skip=2048 seek=2048 count=32 conv=notrunc status=none ||
  fail "could not give the other edition the chosen lesson's stamp"
printf '\x14\x00\x00' | dd of="$scratch/edition.vub" bs=1 seek=204804 conv=notrunc status=none ||
  fail "could not give the other edition its count"
count_of() { od -An -tu4 -j204804 -N3 "$1" | tr -d ' '; }
[ "$(count_of "$scratch/edition.vub")" = 20 ] && [ "$(count_of "$scratch/first.vub")" != 20 ] ||
  fail "the two editions have the same count of sentences"

# ---- screen 2: the dictation started, the other edition renamed over ----
e2e_veer_open "$out/edition_swap_veer.png" "$veer_picture"
button=57x26+647+535
e2e_shot_steady "$out/edition_swap_stopped.png" "$button"
waiting_for="the dictation after a click on the input line"
xwin click "$title" 400 400 || fail "could not click the input line"
e2e_shot_until "$out/edition_swap_running.png" "$out/edition_swap_stopped.png" "$button" 100 1482
replace_with "$scratch/edition.vub"
before=$(sums)
xwin keys 50 +g -g +o -o +o -o +d -d +space -space || fail "could not type the word"
box_then_home veer "$before"

# ---- screen 3 on the edition now there, the first renamed back over ----
waiting_for="screen 3 after a click on \"读来读去\""
xwin click "$title" 50 304 || fail "could not click the left menu"
page=590x320+183+110
e2e_shot_until "$out/edition_swap_feel.png" "$feel_picture" "$page" 800 188800
e2e_shot_steady "$out/edition_swap_feel.png" "$page"
replace_with "$scratch/first.vub"
before=$(sums)
xwin key Next || fail "could not press Page Down"
box_then_home feel "$before"

# ---- the end ----
e2e_program_exit
echo "edition_swap_test: passed (screenshots $out/edition_swap_veer_box.png, $out/edition_swap_feel_box.png)"
