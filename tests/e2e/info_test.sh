#!/usr/bin/env bash
# The real-window test of the About and product windows: starts Qiv from a
# copy of its program folder under its own Xvfb display, then, as a person
# would with the mouse, clicks "关于" on the top bar, checks the About
# window's screenshot against bitmap 142 (the picture, with the version
# digits drawn into it), closes it with its exit button, clicks "购买",
# checks the product window's screenshot against bitmap 145 (its face, the
# first advert strip, page 0 drawn in the page area), closes it with its
# exit button, and ends the program with the frame's exit button.
#
#   info_test.sh PROGRAM_FOLDER XWIN_HELPER BITMAP142 BITMAP145 OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "$0")/xvfb_lib.sh"
e2e_arguments_take info_test program_folder xwin about_picture shop_picture out -- "$@"
about_title="关于软件"
shop_title="获取更多课程"
e2e_test_begin info

e2e_program_start info || fail "could not start the program"

# The late start-up ends by opening the quick-start help for a new user;
# the top bar closes it before it opens its own window.
e2e_program_started

# ---- the About window ----
waiting_for="the About window after a click on \"关于\""
xwin click "$title" 665 10 || fail "could not click the top bar"
xwin wait "$about_title" 10 >/dev/null || fail "no About window"
picture=$about_picture
e2e_shot_until "$out/info_about.png" "$picture" 250x175+0+0 0 0 "$about_title"
e2e_expect_size "the About window's client" 338 338 240 240
e2e_expect_differ "the About version digits" 30x14+289+52 30x14+289+52 10 420
e2e_expect_differ "the About copy button" 30x13+195+181 30x13+86+266 0 0
waiting_for="the About window to close on its exit button"
xwin click "$about_title" 286 204 || fail "could not click the About window's exit button"
xwin gone "$about_title" 10 || fail "the exit button did not close the About window"

# ---- the product window ----
waiting_for="the product window after a click on \"购买\""
xwin click "$title" 709 10 || fail "could not click the top bar"
xwin wait "$shop_title" 10 >/dev/null || fail "no product window"
picture=$shop_picture
e2e_shot_until "$out/info_shop.png" "$picture" 110x60+0+190 0 0 "$shop_title" 110x60+4+217
# The page is drawn after the window's face, later under load: shots until
# page 0 shows in the page area, and the checks below look at that one.
e2e_shot_until "$out/info_shop.png" "$picture" 300x120+134+41 2000 36000 "$shop_title" 300x120+138+68
e2e_expect_size "the product window's client" 634 634 454 454
e2e_expect_differ "the first advert strip" 370x15+164+14 370x15+2+726 0 0
e2e_expect_differ "the chosen tab of page 0" 108x27+12+72 108x27+220+614 0 0
e2e_expect_differ "page 0 in the page area" 300x120+134+41 300x120+138+68 2000 36000
waiting_for="the product window to close on its exit button"
xwin click "$shop_title" 560 20 || fail "could not click the product window's exit button"
xwin gone "$shop_title" 10 || fail "the exit button did not close the product window"

# ---- the end ----
e2e_program_exit
echo "info_test: passed (screenshots $out/info_about.png, $out/info_shop.png)"
