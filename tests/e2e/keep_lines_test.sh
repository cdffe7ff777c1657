#!/usr/bin/env bash
# The real-window test of a long sentence written into a slot whose
# reading-page line counts were another sentence's: starts Qiv from a copy
# of its program folder under its own Xvfb display. Screen 3 ("读来读去")
# is visited first, so that it counts the lines of the sentences it shows
# and keeps the counts in the library. Then, on screen 5, once "插入句子"
# of a sentence of 280 characters after sentence 4, typed into the
# sentence editor; once "置入文本" of it into the slot "删除句子" left at
# the end (a short sentence imported, shown on screen 3's last page, then
# deleted). Back on screen 3 from the first page, every Down moves the
# page's current part onto the new sentence and on, and Page Down moves
# the page, as for a sentence that was there before (with the old counts
# both did nothing). Each row on a fresh folder, ended by the exit button.
#
#   keep_lines_test.sh PROGRAM_FOLDER XWIN_HELPER OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take keep_lines_test program_folder xwin out -- "$@"
e2e_test_begin keep_lines
editor="[Lexamo]编辑插入的句子"
pour="[提示]置入句子文本文件"
ask="[Lexamo]打开句子文本文件"
dele="[提示]该句所有相关信息都将被删掉"
page=590x320+183+110
# 280 characters: words of lower-case letters, a full stop last.
long=""
while [ ${#long} -lt 279 ]; do long+="the long sentence goes on and on "; done
long="${long:0:279}."

# Screen 3 from the left menu, its page drawn; left again with Esc.
screen3_open() {
  waiting_for="screen 3 after a click on \"读来读去\""
  xwin click "$title" 50 304 || fail "could not click the left menu"
  e2e_poll 30 test -e "$folder/Temp/FeelList.tmp" || fail "screen 3 did not start"
  e2e_shot_steady "$out/keep_lines_page.png" "$page"
}
screen_leave() {  # TABLE
  xwin key Escape || fail "could not press Esc"
  e2e_poll 30 test ! -e "$folder/Temp/$1" || fail "the screen did not end"
}
# A key that must move screen 3's page: a screenshot that differs from the
# one before it.
page_moves() {  # KEYSYM WHAT
  cp "$shot" "$out/keep_lines_before.png"
  xwin key "$1" || fail "could not press $1"
  waiting_for="the page to move after $2"
  e2e_until "$title" "$out/keep_lines_page.png" differ "$out/keep_lines_before.png" "$page" "$page" 20 999999 ||
    fail "$2 did not move the page (${measured:-?} pixels differ)"
}
downs() {  # COUNT
  local n
  for ((n = 1; n <= $1; n++)); do page_moves Down "Down number $n"; done
}
# The long sentence typed into the sentence editor, key by key, in runs of
# 100 characters (qiv_xwin sends at most 256 events at a time).
long_type() {
  local c n=0 events=()
  for c in $(echo "$long" | sed 's/ /_/g' | grep -o .); do
    case "$c" in
      _) events+=(+space -space) ;;
      .) events+=(+period -period) ;;
      *) events+=("+$c" "-$c") ;;
    esac
    n=$((n + 1))
    if [ $((n % 100)) -eq 0 ] || [ "$n" -eq ${#long} ]; then
      xwin keys 10 "${events[@]}" || fail "could not type the long sentence"
      events=()
    fi
  done
}
# 置入文本 of a text file, 是 to appending, its path typed in; the page
# then shows the sentence's beginning (a long one takes several lines).
text_pour() {  # TEXT
  local text="$folder/pour.txt"
  printf '%s\r\n' "$1" >"$text"
  waiting_for="the question after a click on \"置入文本\""
  xwin click "$title" 180 293 || fail "could not click menu row 9"
  xwin wait "$pour" 20 >/dev/null || fail "no question \"$pour\""
  e2e_key_on "$pour" Return
  waiting_for="the open-file window"
  xwin wait "$ask" 20 >/dev/null || fail "no open-file window \"$ask\""
  e2e_file_open "$ask" "$text"
  waiting_for="the imported sentence on screen 5's page"
  e2e_poll 30 grep -aqF "${1:0:12}" "$folder/Temp/KeepList.tmp" || fail "the page shows no imported sentence"
}

insert_row() {
  screen3_open
  screen_leave FeelList.tmp
  e2e_screen5_open
  e2e_shot_steady "$out/keep_lines_screen5.png" 456x300+312+117
  e2e_key_repeat 3 Down
  waiting_for="the sentence editor after a click on \"插入句子\""
  xwin click "$title" 183 315 || fail "could not click menu row 10"
  xwin wait "$editor" 20 >/dev/null || fail "no window \"$editor\""
  e2e_shot_painted "$out/keep_lines_editor.png" "$editor" 3
  xwin click "$editor" 200 80 || fail "could not click the editor's text"
  long_type
  waiting_for="the editor to close after its save"
  xwin click "$editor" 312 14 || fail "could not click the save button"
  xwin gone "$editor" 20 || fail "the sentence editor stayed open after its save"
  grep -aqF "the long sentence" "$folder/Temp/KeepList.tmp" || fail "the page shows no inserted sentence"
  screen_leave KeepList.tmp
  # Sentence 0's two parts to sentence 4's (the new one), and on.
  screen3_open
  downs 11
  page_moves Next "Page Down"
}

# Page Up or Page Down, each moving the page, until screen 3's page table
# holds the text (at most 20 pages).
pages_until() {  # KEYSYM TEXT
  local n=0
  until grep -aqF "$2" "$folder/Temp/FeelList.tmp"; do
    n=$((n + 1))
    [ "$n" -le 20 ] || fail "no page of screen 3 shows \"$2\""
    page_moves "$1" "$1 number $n"
  done
}

pour_row() {
  e2e_screen5_open
  e2e_shot_steady "$out/keep_lines_screen5.png" 456x300+312+117
  text_pour "A short one."
  screen_leave KeepList.tmp
  # The short sentence shown on screen 3's last page: its lines counted;
  # then back on the first page, its first sentence's English current.
  screen3_open
  pages_until Next "A short one."
  pages_until Prior "Good morning."
  screen_leave FeelList.tmp
  # Screen 5 opens on the imported sentence: deleted, its slot left.
  e2e_screen5_open
  e2e_shot_steady "$out/keep_lines_screen5.png" 456x300+312+117
  waiting_for="the question after a click on \"删除句子\""
  xwin click "$title" 183 359 || fail "could not click menu row 12"
  xwin wait "$dele" 20 >/dev/null || fail "no question \"$dele\""
  e2e_key_on "$dele" Return
  xwin gone "$dele" 10 || fail "the question stayed open"
  waiting_for="the page without the short sentence"
  e2e_until "$title" "$out/keep_lines_deleted.png" differ "$out/keep_lines_screen5.png" 456x300+312+117 \
    456x300+312+117 50 999999 || fail "the page did not change after the delete (${measured:-?} pixels differ)"
  text_pour "$long"
  screen_leave KeepList.tmp
  # From the first page: the 24 sentences' two parts, onto the new one
  # (Down number 48) and its translation, then Page Down.
  screen3_open
  downs 49
  page_moves Next "Page Down"
}

for row in insert pour; do
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""; }
  find "$folder" -mindepth 1 -delete
  e2e_program_start keep_lines || fail "could not start the program"
  e2e_program_started
  e2e_help_close
  "${row}_row"
  screen_leave FeelList.tmp
  e2e_program_exit
done
echo "keep_lines_test: passed (插入句子 and 置入文本 of a sentence of 280 characters: Down and Page Down move onto it and past it)"
