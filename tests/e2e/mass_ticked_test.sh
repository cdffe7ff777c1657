#!/usr/bin/env bash
# The real-window test of a ticked library replaced under screen 4's
# Ctrl+Delete: starts Qiv from a copy of its program folder under its own
# Xvfb display and opens screen 4 from the left menu. The second demo
# library is ticked alone (the chosen one, the first, unticked, each a
# click on its row, seen in the screen's table "Temp/MassGnaw.tmp") and
# summed up; Ctrl+Delete asks "真的要删除本句库的全部词音？", and while its box is
# up another program puts the first demo library in the ticked one's place
# (a copy renamed over it). 是 clears nothing: one box "[提示]句库已被替换" (no
# other, one the program opens by itself, so Enter is pressed until it
# goes), the ticked file byte for byte as put and the learner's file as
# before; screen 4 stays. The next Ctrl+Delete asks nothing, says nothing: Esc
# after it leaves to the home page (against bitmap 130), which a box
# would have held back. The exit button ends the program with 0.
#
#   mass_ticked_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP151 BITMAP130 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take mass_ticked_test program_folder xwin screen_picture home_picture out -- "$@"
e2e_test_begin mass_ticked
box="[提示]句库已被替换"
question="[提示]即将删除句库的单词读音"
chosen=Daily01.vub
ticked=Daily02.vub
table=MassGnaw.tmp
record=139  # a row's length; its library name at 1, its tick at 19
home_checks=(size 800 800 600 600 differ "$home_picture" 520x110+110+25 520x110+110+25 0 0
  differ "$home_picture" 99x180+0+420 99x180+0+420 0 0)
sums() { cat "$folder"/User/*.dat | md5sum; }

# The row of library NAME in the screen's table (from 0), and its tick.
row_of() {  # NAME
  local path="$folder/Temp/$table" head at
  head=$(od -An -tu2 -j8 -N2 "$path" | tr -d ' ')
  at=$(grep -boa "$1" "$path" | head -1 | cut -d: -f1)
  [ -n "$head" ] && [ -n "$at" ] || return 1
  echo $(((at - 1 - head) / record))
}
tick_of() {  # NAME
  local path="$folder/Temp/$table" at
  at=$(grep -boa "$1" "$path" | head -1 | cut -d: -f1)
  [ -n "$at" ] && dd if="$path" bs=1 skip=$((at + 18)) count=1 2>/dev/null
}
ticked_is() {  # NAME Y|N
  [ "$(tick_of "$1")" = "$2" ]
}
# Library NAME's row clicked until its tick is TICK.
tick_set() {  # NAME Y|N
  local row
  ticked_is "$1" "$2" && return 0
  row=$(row_of "$1") || fail "no row of $1 in Temp/$table"
  [ "$row" -lt 5 ] || fail "the row of $1 ($row) is not shown"
  waiting_for="the tick of $1 to be $2 after a click on its row $row"
  xwin click "$title" 500 $((40 + 18 * row + 8)) || fail "could not click the row of $1"
  e2e_poll 20 ticked_is "$1" "$2" || fail "the tick of $1 never became $2"
}
summed_after() {  # MARKER
  [ -n "$(find "$folder/Temp" -maxdepth 1 -name MassWord.tmp -newer "$1" 2>/dev/null)" ]
}

e2e_program_start mass_ticked || fail "could not start the program"
e2e_program_started
e2e_help_close
[ -e "$folder/Sentence/$chosen" ] && [ -e "$folder/Sentence/$ticked" ] || fail "the demo libraries are missing"

# ---- screen 4: the second demo library ticked alone and summed up ----
waiting_for="screen 4 after a click on \"单词汇总\""
xwin click "$title" 50 346 || fail "could not click the left menu"
e2e_shot_until "$out/mass_ticked_screen.png" "$screen_picture" 420x280+352+227 1000 117600
e2e_poll 20 ticked_is "$chosen" Y || fail "the chosen library is not ticked at the screen's start"
tick_set "$ticked" Y
tick_set "$chosen" N
touch "$scratch/ticked" || fail "could not touch a marker"
waiting_for="the summary of $ticked after a click on \"汇总\""
xwin click "$title" 670 545 || fail "could not click the summary's button"
e2e_poll 40 summed_after "$scratch/ticked" || fail "no summary after the click"

# ---- Ctrl+Delete; the ticked library replaced while its question is up ----
waiting_for="the question \"$question\" after Ctrl+Delete"
e2e_key_on "$title" Control_L+Delete
xwin wait "$question" 20 >/dev/null || fail "no question \"$question\""
cp "$folder/Sentence/$chosen" "$scratch/put.vub" || fail "could not copy $chosen"
cp "$folder/Sentence/$chosen" "$folder/Sentence/swap.tmp" || fail "could not copy $chosen"
mv -f "$folder/Sentence/swap.tmp" "$folder/Sentence/$ticked" || fail "could not put $chosen in place"
before=$(sums)
e2e_key_on "$question" Return
xwin gone "$question" 10 || fail "the question stayed open"

# ---- 是: its own one box, nothing cleared, the run goes on ----
waiting_for="the box \"$box\" after 是"
e2e_bounded 30 "$xwin" wait "$box" 20 >/dev/null || fail "no box \"$box\" after 是"
for said in "[提示]文件已损坏" "[提示]句库已被改动" "[Lexamo]提示信息"; do
  xwin gone "$said" 0 2>/dev/null || fail "another box \"$said\" came too"
done
e2e_shot_of "$xwin" "$box" "$out/mass_ticked_box.png" || fail "no screenshot of the box"
e2e_box_enter "$box"
cmp -s "$folder/Sentence/$ticked" "$scratch/put.vub" || fail "$ticked is not as it was put (its clips cleared?)"
[ "$(sums)" = "$before" ] || fail "the answer stored in the learner's file"
waiting_for="screen 4 after the box"
e2e_shot_until "$out/mass_ticked_after.png" "$screen_picture" 420x280+352+227 1000 117600

# ---- the next Ctrl+Delete: no question, no box; Esc leaves ----
e2e_key_on "$title" Control_L+Delete
xwin key Escape || fail "could not press Esc"
waiting_for="the home page after Ctrl+Delete and Esc"
e2e_until "$title" "$out/mass_ticked_home.png" "${home_checks[@]}" ||
  fail "the window does not show the home page after the next Ctrl+Delete and Esc (the pixels that differ: $(echo $measured))"
for said in "$question" "$box"; do
  xwin gone "$said" 0 2>/dev/null || fail "the box \"$said\" came at the next Ctrl+Delete"
done
cmp -s "$folder/Sentence/$ticked" "$scratch/put.vub" || fail "the next Ctrl+Delete wrote $ticked"
[ "$(sums)" = "$before" ] || fail "the next Ctrl+Delete stored in the learner's file"

# ---- the end ----
e2e_program_exit
echo "mass_ticked_test: passed (screenshots $out/mass_ticked_box.png, $out/mass_ticked_home.png)"
