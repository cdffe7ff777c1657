#!/usr/bin/env bash
# The real-window test of the library changed under screen 3's note
# editor: starts Qiv from a copy of its program folder under its own Xvfb
# display, opens screen 3 from the left menu and the note editor with its
# button, and types a note with real keys. While the editor stands another
# program changes the chosen library: once cut one byte short, once the
# second demo library renamed over it. Then 保存: the note is stored
# nowhere. One box, the look's ("[提示]句库已损坏" or "[提示]句库已被替换",
# one the program opens by itself: Enter is pressed until it goes), no box
# that the note was not saved nor that the editor's text was dropped; the
# editor gone with the run, the home page back (against bitmap 130), the
# library's bytes as the change left them and, for the cut, the learner's
# file as before.
# Each row on a fresh folder, ended by the frame's exit button.
#
#   note_cut_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP150 BITMAP130 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take note_cut_test program_folder xwin screen_picture home_picture out -- "$@"
e2e_test_begin note_cut
note="[Lexamo]写第1句的笔记"
chosen=Daily01.vub
other=Daily02.vub
home_checks=(size 800 800 600 600 differ "$home_picture" 520x110+110+25 520x110+110+25 0 0
  differ "$home_picture" 99x180+0+420 99x180+0+420 0 0)
# The library's bytes and the learner's file; for another lesson renamed in,
# the library's alone: the home page makes that lesson's records in the
# learner's file as choosing it makes them.
sums() {  # ROW
  if [ "$1" = cut ]; then cat "$folder/Sentence/$chosen" "$folder"/User/*.dat | md5sum; else md5sum <"$folder/Sentence/$chosen"; fi
}

# The change of each row and the look's box that says it.
declare -A row_box=([cut]="[提示]句库已损坏" [renamed]="[提示]句库已被替换")
change() {  # ROW
  case $1 in
    cut) truncate -s -1 "$folder/Sentence/$chosen" || fail "could not cut the library" ;;
    renamed) mv -f "$folder/Sentence/$other" "$folder/Sentence/$chosen" || fail "could not rename $other over it" ;;
  esac
}

for row in cut renamed; do
  [ -z "$program_pid" ] || fail "the program of the last row still runs"
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""; }
  find "$folder" -mindepth 1 -delete
  e2e_program_start note_cut || fail "could not start the program"
  e2e_program_started
  e2e_help_close
  [ -e "$folder/Sentence/$chosen" ] && [ -e "$folder/Sentence/$other" ] || fail "the demo libraries are missing"

  # ---- screen 3 and the note editor with a typed note ----
  e2e_note_typed note_cut

  # ---- the library changed while the editor stands, then 保存 ----
  change "$row"
  before=$(sums "$row")
  look=${row_box[$row]}
  waiting_for="the box \"$look\" after 保存 ($row)"
  xwin click "$note" 470 34 || fail "could not click the save button"
  e2e_bounded 30 "$xwin" wait "$look" 20 >/dev/null || fail "no box \"$look\" after 保存 ($row)"
  for said in "[提示]笔记没有保存" "[提示]内容没有保存"; do
    xwin gone "$said" 0 2>/dev/null || fail "the editor's own box \"$said\" came too"
  done
  e2e_shot_of "$xwin" "$look" "$out/note_cut_box.png" || fail "no screenshot of the box"
  e2e_box_enter "$look"
  # A second box would come at once: a bounded wait, not a sleep.
  for said in "$look" "[提示]笔记没有保存" "[提示]内容没有保存"; do
    if e2e_bounded 10 "$xwin" wait "$said" 2 >/dev/null 2>&1; then fail "a second box \"$said\" ($row)"; fi
  done
  xwin gone "$note" 10 || fail "the note editor stayed open after the run ended ($row)"
  waiting_for="the home page after the box"
  e2e_until "$title" "$out/note_cut_home.png" "${home_checks[@]}" ||
    fail "the window does not show the home page after $row (the pixels that differ: $(echo $measured))"
  [ "$(sums "$row")" = "$before" ] || fail "保存 wrote the changed library or the learner's file ($row)"
  e2e_program_exit
done
echo "note_cut_test: passed (the note editor's 保存 on a library cut or replaced under it: one box, nothing stored)"
