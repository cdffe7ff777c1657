#!/usr/bin/env bash
# A learner whose session has umask 000 (the widest a session can give)
# studies: the launcher (run.sh without its build) sets up a fresh data
# folder and starts the real program on the test's display; a sentence of
# screen 2 is written with real keys, Esc leaves the screen and 退出 ends
# the program, whose close makes the month's copy in a User/Bak it makes
# itself. The run ends with 0, and the listing of the data folder's modes
# shows no entry that group or others may write, the data folder 700, and
# no bit of theirs at all on anything in User/ (the personal file, the
# month's copy and its folder, whatever else the study put there).
#
#   umask_test.sh BUILD_TREE XWIN_HELPER OUTPUT_FOLDER
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_lib.sh"
source "$here/../scripts/scratch_tree.sh"
e2e_arguments_take umask_test build xwin out -- "$@"
e2e_test_begin umask
launch=$build/qiv_launch
umask 000

tree=$folder/b
scratch_tree_make "$build" "$tree" linked || fail "could not make the scratch build tree"
export XDG_DATA_HOME=$folder/share XDG_RUNTIME_DIR=$folder/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
data=$XDG_DATA_HOME/orvanta

waiting_for="Xvfb"
e2e_display_start "$out/umask_xvfb.log" || fail "no display"
waiting_for="the launcher's set-up and the program's start"
SDL_AUDIODRIVER=dummy "$launch" "$tree" >"$out/umask.log" 2>&1 &
program_pid=$!
e2e_program_started
e2e_help_close

# ---- a study: the first sentence of screen 2 ----
waiting_for="screen 2 after a click on \"逆向听写\""
xwin click "$title" 50 262 || fail "could not click the left menu"
idea="“逆向听写”学习方法的建议"
xwin wait "$idea" 10 >/dev/null || fail "no advice window at the screen's start"
xwin click "$idea" 300 218 || fail "could not click the advice window's close button"
xwin gone "$idea" 10 || fail "the advice window stayed open"
e2e_poll 9 test -e "$data/Temp/VeerSpot.tmp" || fail "screen 2 runs without $data/Temp/VeerSpot.tmp"
e2e_first_sentence umask

# ---- 退出, and the modes of what the run made ----
e2e_program_exit
month=$(find "$data/User/Bak" -maxdepth 1 -type f -name 'U00_*.dat' 2>/dev/null | wc -l)
[ "$month" = 1 ] || fail "the close made $month month's copies in $data/User/Bak"
listing=$out/umask_modes.txt
find "$data" -printf '%m %y %P\n' | sort -k3 >"$listing"
echo "umask_test: the data folder after the study under umask 000 (mode, kind, name):"
awk '$3 !~ /\// || $3 ~ /^(User|Temp)/ {print "  " $0}' "$listing"
written=$(find "$data" ! -type l \( -perm -g+w -o -perm -o+w \) -printf '%m %P\n')
[ -z "$written" ] || fail "entries group or others may write: $(head -5 <<<"$written")"
[ "$(stat -c %a "$data")" = 700 ] || fail "the data folder is of mode $(stat -c %a "$data"), not 700"
personal=$(find "$data/User" ! -type l -perm /077 -printf '%m %P\n')
[ -z "$personal" ] || fail "entries of User/ group or others may read: $(head -5 <<<"$personal")"
cmp -s "$data/User/QivUse00.dat" "$build/data/demo/pristine/User/QivUse00.dat" &&
  fail "the personal file is still the demo's: the study was not recorded"
echo "umask_test: passed (a study under umask 000 left nothing group or others may write, User/ theirs alone)"
