#!/usr/bin/env bash
# The real-window test of screen 2, reverse dictation: starts Qiv from a
# copy of its program folder under its own Xvfb display, closes the
# quick-start help, clicks "逆向听写" in the left menu as a person would,
# checks the screenshot against bitmap 162, starts the dictation with a
# click on the input line, types the first sentence of the demo lesson
# ("Good morning.") word by word with real keys, sees each word judged, the
# word counter follow the current word and the translation revealed; with
# the ways on offered, a sentence number outside the lesson gives its box,
# whose Enter, pressed or held past the display's repeat delay (at its
# default repeat and at five a second), leaves the sentence and its ways on
# as they were, and a tap 300 ms after the one that closed it runs 下句;
# leaves with
# Esc (the working tables gone) and ends the program with the frame's exit
# button.
#
#   veer_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP162 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
source "$(dirname "$0")/veer_lib.sh"
e2e_arguments_take veer_test program_folder xwin screen_picture out -- "$@"
e2e_test_begin veer

# The program's stage log (QIV_STAGE_LOG): each key event it takes and each
# present, in ms of the monotonic clock. It has handled Enter once it has
# presented after taking Enter's release: input is handled before any paint.
stages="$scratch/stages.log"
export QIV_STAGE_LOG="$stages"
enter_handled() {
  awk '$1 == "key" && $2 == 0 && $3 == 13 { taken = $7 }
    $1 == "present" && taken != "" && $2 > taken { handled = 1 }
    END { exit !handled }' "$stages"
}

e2e_program_start veer || fail "could not start the program"

e2e_program_started
e2e_help_close

# ---- screen 2 from the left menu ----
waiting_for="screen 2 after a click on \"逆向听写\""
xwin click "$title" 50 262 || fail "could not click the left menu"

# ---- the advice window opens by itself; its tick keeps it shut next time ----
waiting_for="the advice window"
idea="“逆向听写”学习方法的建议"
e2e_shot_painted "$out/veer_idea.png" "$idea" 5
xwin click "$idea" 36 218 || fail "could not tick the advice window's box"
xwin click "$idea" 300 218 || fail "could not click the advice window's close button"
xwin gone "$idea" 10 || fail "the advice window stayed open"

# The heading is the background's own; the sentence area holds the marker,
# the placeholders and the masked translation.
waiting_for="screen 2's heading"
e2e_shot_until "$out/veer_screen.png" "$screen_picture" 80x26+598+38 0 0
e2e_shot_until "$out/veer_screen.png" "$screen_picture" 530x150+248+141 100 79500
[ -e "$folder/Temp/VeerSpot.tmp" ] || fail "screen 2 runs without Temp/VeerSpot.tmp"

# ---- the first word, judged at once ----
waiting_for="the dictation after a click on the input line"
xwin click "$title" 400 400 || fail "could not click the input line"
e2e_type_text good
e2e_shot_until "$out/veer_word.png" "$screen_picture" 130x36+264+384 300 4680

# ---- the second word ends the sentence: the translation shows ----
waiting_for="the translation after the last word"
cp "$shot" "$out/veer_before.png"
xwin key space || fail "could not press space"
# The word counter follows the current word: 2 of 2 now.
waiting_for="the word counter after Space"
e2e_until "$title" "$out/veer_next.png" differ "$out/veer_before.png" 102x17+283+499 102x17+283+499 1 999999 ||
  fail "the word counter did not follow the current word (${measured:-?} pixels differ)"
waiting_for="the translation after the last word"
e2e_type_text morning
e2e_until "$title" "$out/veer_done.png" differ "$out/veer_before.png" 300x18+248+172 300x18+248+172 50 999999 ||
  fail "the translation line did not change (${measured:-?} pixels differ)"

# ---- the ways on: a wrong sentence number's box, closed with Enter, keeps
# the sentence (its Enter does not also choose 下句) ----
waiting_for="the ways on after Space"
xwin key space || fail "could not press space"
e2e_until "$title" "$out/veer_come.png" differ "$out/veer_done.png" 272x19+272+541 272x19+272+541 50 999999 ||
  fail "the ways on were never offered (${measured:-?} pixels differ)"
e2e_shot_steady "$out/veer_come.png" 272x19+272+541
cp "$shot" "$scratch/veer_come.png"
box="[提示]填写的新句数有误"
e2e_veer_number 99 "$box"
: >"$stages"
xwin key Return || fail "could not press Enter"
xwin gone "$box" 10 || fail "Enter did not close the box"
waiting_for="the program to handle the Enter that closed the box"
e2e_poll 20 enter_handled || fail "the program never drew after the Enter's release (its stage log: $stages)"
waiting_for="the sentence and its ways on as they were before the box"
kept=()
for part in 530x150+248+141 272x19+272+541 36x17+286+94; do  # the sentence, the ways on, its number
  kept+=(differ "$scratch/veer_come.png" "$part" "$part" 0 0)
done
e2e_until "$title" "$out/veer_kept.png" "${kept[@]}" ||
  fail "the screen changed after the box closed (${measured:-?} pixels differ)"

# ---- the same box closed by an Enter held 2 s, past the display's repeat
# delay: the repeats and the release after the box reach no window, so the
# screen's Enter does not run 下句 ----
e2e_veer_number 99 "$box"
: >"$stages"
xwin keys 2000 +Return -Return || fail "could not hold Enter"
xwin gone "$box" 10 || fail "the held Enter did not close the box"
waiting_for="the program to take the held Enter's release"
e2e_poll 20 awk '$1 == "key" && $2 == 0 && $3 == 13 { up = 1 } END { exit !up }' "$stages" ||
  fail "the program never took the held Enter's release (its stage log: $stages)"
downs=$(awk '$1 == "key" && $2 == 1 && $3 == 13' "$stages" | wc -l)
[ "$downs" -gt 1 ] || fail "the display repeated no key-down of the held Enter (its stage log: $stages)"
waiting_for="the sentence and its ways on as they were after the held Enter"
e2e_until "$title" "$out/veer_held.png" "${kept[@]}" ||
  fail "the screen changed after the held Enter closed the box (${measured:-?} pixels differ)"

# ---- the same with a slow repeat (the first 660 ms after the press, then
# five a second, an accessibility setting of the display): the repeats are
# still the held Enter's, none of them the screen's ----
xwin rate 660 5 || fail "could not set the display's key repeat"
e2e_veer_number 99 "$box"
: >"$stages"
xwin keys 2000 +Return -Return || fail "could not hold Enter"
xwin gone "$box" 10 || fail "the held Enter did not close the box"
waiting_for="the program to take the held Enter's release at the slow repeat"
e2e_poll 20 awk '$1 == "key" && $2 == 0 && $3 == 13 { up = 1 } END { exit !up }' "$stages" ||
  fail "the program never took the held Enter's release (its stage log: $stages)"
downs=$(awk '$1 == "key" && $2 == 1 && $3 == 13' "$stages" | wc -l)
[ "$downs" -gt 1 ] || fail "the display repeated no key-down of the held Enter (its stage log: $stages)"
waiting_for="the sentence and its ways on as they were after the Enter held at the slow repeat"
e2e_until "$title" "$out/veer_held_slow.png" "${kept[@]}" ||
  fail "the screen changed after the Enter held at the slow repeat closed the box (${measured:-?} pixels differ)"

# ---- a tap closes the box, a tap 300 ms later is the screen's own Enter:
# 下句, the next sentence and its number ----
e2e_veer_number 99 "$box"
xwin keys 300 +Return -Return +Return -Return || fail "could not tap Enter twice"
xwin gone "$box" 10 || fail "the first tap did not close the box"
waiting_for="the next sentence after the second tap"
e2e_until "$title" "$out/veer_tapped.png" differ "$scratch/veer_come.png" 36x17+286+94 36x17+286+94 1 999999 \
  differ "$scratch/veer_come.png" 530x150+248+141 530x150+248+141 50 999999 ||
  fail "the second tap did not run 下句 (${measured:-?} pixels differ)"

# ---- back to the home page ----
waiting_for="the home page after Esc"
xwin key Escape || fail "could not press Esc"
e2e_poll 30 test ! -e "$folder/Temp/VeerSpot.tmp" || fail "the end of screen 2 left Temp/VeerSpot.tmp"
[ ! -e "$folder/Temp/VeerRank.tmp" ] || fail "the end of screen 2 left Temp/VeerRank.tmp"

# ---- the end ----
e2e_program_exit
echo "veer_test: passed (screenshots $out/veer_screen.png, $out/veer_word.png, $out/veer_done.png)"
