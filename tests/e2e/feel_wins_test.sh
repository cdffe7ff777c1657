#!/usr/bin/env bash
# The real-window test of the reading screen's windows: starts Qiv from a
# copy of its program folder under its own Xvfb display, opens screen 3
# from the left menu, opens the note editor with its button, types a note
# with real keys and saves it, finds the note icon that appeared after the
# sentence and clicks it to open the viewer (closed with Esc), then opens
# the word-meaning window with a right click on a word (closed with Esc),
# each window seen in its screenshot, and ends the program with the frame's
# exit button.
#
#   feel_wins_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP150 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take feel_wins_test program_folder xwin screen_picture out -- "$@"
e2e_test_begin wins

# A window by its title: shown, its screenshot taken, and more than a few
# colours in it (a window that drew nothing is one colour).
window_seen() {
  waiting_for="the window \"$1\""
  e2e_shot_painted "$2" "$1" "$3"
}

e2e_program_start wins || fail "could not start the program"

e2e_program_started
e2e_help_close

# ---- screen 3 from the left menu ----
waiting_for="screen 3 after a click on \"读来读去\""
xwin click "$title" 50 304 || fail "could not click the left menu"
e2e_shot_until "$out/wins_screen.png" "$screen_picture" 80x22+124+36 0 0
e2e_shot_until "$out/wins_screen.png" "$screen_picture" 590x320+183+110 800 188800
cp "$shot" "$out/wins_before.png"

# ---- the note editor: a note typed and saved ----
note="[Lexamo]写第1句的笔记"
xwin click "$title" 671 53 || fail "could not click the note button"
window_seen "$note" "$out/wins_note.png" 8
xwin click "$note" 100 190 || fail "could not click into the note's text"
cp "$out/wins_note.png" "$scratch/wins_note_empty.png"
for key in n o t e; do xwin key "$key" || fail "could not press $key"; done
# The typed text shows on the first display line once the editor took it.
e2e_shot_until "$out/wins_note.png" "$scratch/wins_note_empty.png" 420x17+13+16 4 7140 "$note"
xwin click "$note" 470 34 || fail "could not click the save button"
xwin gone "$note" 10 || fail "the note editor stayed open after the save"
[ ! -e "$folder/Temp/NoteEdit.tmp" ] || fail "the closed note editor left Temp/NoteEdit.tmp"

# ---- the icon that appeared on the page opens the viewer ----
waiting_for="the note icon on the page"
# What changed on the page since the screen opened lies in a box of an
# icon's size (X Y WIDTH HEIGHT).
e2e_until "$title" "$out/wins_icon.png" box "$out/wins_before.png" 590x320+183+110 8 20 8 ||
  fail "no icon appeared on the page (${measured:-?})"
read -r bx by bw bh <<<"$measured"
xwin click "$title" $((bx + bw / 2)) $((by + bh / 2)) || fail "could not click the note icon"
viewer="[Lexamo]笔记(第1句)"
window_seen "$viewer" "$out/wins_viewer.png" 2  # paper and ink
xwin key Escape || fail "could not press Esc"
xwin gone "$viewer" 10 || fail "the viewer stayed open after Esc"

# ---- the word-meaning window from a right click on the first word ----
mean="[Lexamo]填写词义"
xwin rclick "$title" 226 130 || fail "could not right-click the first word"
window_seen "$mean" "$out/wins_mean.png" 8
xwin key Escape || fail "could not press Esc"
xwin gone "$mean" 10 || fail "the word-meaning window stayed open after Esc"
[ ! -e "$folder/Temp/ChinList.tmp" ] || fail "the closed word-meaning window left Temp/ChinList.tmp"

# ---- the end ----
e2e_program_exit
echo "feel_wins_test: passed (screenshots $out/wins_note.png, $out/wins_viewer.png, $out/wins_mean.png)"
