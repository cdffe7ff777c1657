#!/usr/bin/env bash
# The real program started by the launcher (qiv_launch: run.sh without its
# build) in a learner's folder made from the build's own files and pristine
# demo, on the test's own Xvfb display: a sentence of screen 2 written with
# real keys, the study results' page copied to a stand-in text viewer that
# records what it is given, ended with the exit button. What the program
# writes (its lock at the folder's root, its working files, the study
# record, the month's copy of the personal file made under a working name
# and renamed in a folder it makes) lands in the data folder, the viewer
# gets the text's real path there, and neither build/program nor the
# pristine folders change; a second set-up keeps every file of the
# learner's as the session left it. Where the test may have a /tmp of its
# own (root; the source and build trees not in /tmp), the program runs
# with it, and it and the runtime folder hold nothing afterwards.
#
#   study    the data folder's path is short: the program takes it as it is.
#   long     the path is 80 characters, longer than the program's 42.
#   foreign  the path holds a character GB2312 has not.
#   home     as a new user runs it: no XDG_DATA_HOME, a home of 60
#            characters, no sound driver chosen (and no sound server in
#            its runtime folder); Ctrl+C (SIGINT to the launcher's process
#            group) once the window shows, then a run again for the study;
#            the home holds nothing but the data folder afterwards.
#
#   learner_test.sh MODE BUILD_TREE XWIN_HELPER OUTPUT_FOLDER
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_lib.sh"
source "$here/../scripts/scratch_tree.sh"
mode=$1
shift
e2e_arguments_take learner_test build xwin out -- "$@"
e2e_test_begin "learner_$mode"
launch=$build/qiv_launch

# What the build made, to find unchanged at the end: every file's bytes,
# size and time.
build_state() {
  local tree
  for tree in "$build/program" "$build/data/demo/pristine" "$build/program_pristine"; do
    (cd "$tree" && find . -print0 | sort -z | xargs -0 stat -c '%n %s %Y %F' && find . -type f -print0 | sort -z | xargs -0 sha1sum)
  done
}
# Every file of the data folder that is not the program's own, with its bytes.
learner_state() {
  scratch_learner_state "$build/program_files.txt" "$data"
}

build_state >"$scratch/build_before"
# The set-up reads a scratch tree whose own files are the build's.
tree=$folder/b
scratch_tree_make "$build" "$tree" linked || fail "could not make the scratch build tree"
case $mode in
  study) export XDG_DATA_HOME=$folder/share ;;
  long)
    XDG_DATA_HOME=$folder/$(printf 'l%.0s' $(seq 1 80))
    export XDG_DATA_HOME=${XDG_DATA_HOME:0:72}
    ;;
  foreign) export XDG_DATA_HOME=$folder/学习📚 ;;
  home)
    unset XDG_DATA_HOME
    HOME=$folder/$(printf 'h%.0s' $(seq 1 60))
    export HOME=${HOME:0:60}
    mkdir -m 700 "$HOME"
    ;;
  *) fail "no mode $mode" ;;
esac
data=${XDG_DATA_HOME:-$HOME/.local/share}/orvanta
export XDG_RUNTIME_DIR=$folder/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The stand-in viewer, first on the PATH.
mkdir -p "$scratch/bin"
cat >"$scratch/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >>"$scratch/viewer.args"
EOF
chmod +x "$scratch/bin/xdg-open"
# A /tmp of the program's own, bound over /tmp in a mount namespace of its
# own, when the test's folders lie elsewhere: what the set-up and the
# program leave there is theirs. The display is reached through its
# abstract socket.
own_tmp=
if [ "$EUID" = 0 ] && [ "${folder#/tmp/}" = "$folder" ] && [ "${here#/tmp/}" = "$here" ] &&
  [ "${build#/tmp/}" = "$build" ] && unshare --mount true 2>/dev/null; then
  own_tmp=$scratch/tmp
  mkdir "$own_tmp"
fi
own_listing() { find "$own_tmp" "$XDG_RUNTIME_DIR" -mindepth 1 -printf '%P %y\n' | sort; }

waiting_for="Xvfb"
e2e_display_start "$out/learner_${mode}_xvfb.log" || fail "no display"
waiting_for="the launcher's set-up and the program's start"
# In a session of its own, as a terminal starts it: its process group is
# the launcher's and the program's alone.
start=(setsid "$launch" "$tree")
[ -z "$own_tmp" ] ||
  start=(unshare --mount --propagation private sh -c 'mount --bind "$0" /tmp && exec "$@"' "$own_tmp" "${start[@]}")
# The launcher waits for the program it starts and ends with its status.
# As a new user runs it, with no sound driver chosen and no sound server
# named: none answers in the runtime folder of the test's, and the sound
# library, set up by the launcher alone, leaves nothing in the home or /tmp.
sound=(SDL_AUDIODRIVER=dummy)
[ "$mode" != home ] || sound=(-u SDL_AUDIODRIVER -u PULSE_SERVER)
run_start() {
  env "${sound[@]}" PATH="$scratch/bin:$PATH" "${start[@]}" >>"$out/learner_$mode.log" 2>&1 &
  program_pid=$!
}
run_start
e2e_program_started
qiv_pid=$(ps -o pid= --ppid "$program_pid" | tr -d ' ')
[ "$(readlink "/proc/$qiv_pid/exe")" = "$data/Qiv" ] ||
  fail "the launcher's child runs as $(readlink "/proc/$qiv_pid/exe"), not as $data/Qiv"
[ "$(readlink "/proc/$qiv_pid/cwd")" = "$data" ] ||
  fail "the program's working folder is $(readlink "/proc/$qiv_pid/cwd"), not $data"
e2e_help_close
# The program's lock at its folder's root is the data folder's: a record
# lock of the program's on that file.
lock_inode=$(stat -c %i "$data/Qiv.lock" 2>/dev/null) || fail "no Qiv.lock in $data"
grep -qE "POSIX +ADVISORY +WRITE +$qiv_pid [0-9a-f]+:[0-9a-f]+:$lock_inode " /proc/locks ||
  fail "the program holds no lock on $data/Qiv.lock"
if [ "$mode" = home ]; then
  waiting_for="the run's end after SIGINT to its process group"
  kill -INT -- "-$program_pid"
  e2e_poll 30 e2e_program_ended || fail "the run still runs 30 s after SIGINT"
  set +e
  wait "$program_pid"
  code=$?
  set -e
  [ "$code" = 0 ] || fail "the run ended with $code after SIGINT"
  run_start
  e2e_program_started
  e2e_help_close
fi

# ---- screen 2: its working file is written into the data folder ----
waiting_for="screen 2 after a click on \"逆向听写\""
xwin click "$title" 50 262 || fail "could not click the left menu"
idea="“逆向听写”学习方法的建议"
xwin wait "$idea" 10 >/dev/null || fail "no advice window at the screen's start"
# Its tick, a setting of the learner's, keeps it shut next time.
xwin click "$idea" 36 218 || fail "could not tick the advice window's box"
xwin click "$idea" 300 218 || fail "could not click the advice window's close button"
xwin gone "$idea" 10 || fail "the advice window stayed open"
e2e_poll 9 test -e "$data/Temp/VeerSpot.tmp" || fail "screen 2 runs without $data/Temp/VeerSpot.tmp"

# ---- the first sentence written ----
e2e_first_sentence "learner_${mode}"

# ---- the study results' page to the text viewer ----
waiting_for="the study-results window after a click on \"成绩\""
xwin click "$title" 577 10 || fail "could not click the top bar"
xwin wait "学习成绩" 10 >/dev/null || fail "no study-results window"
waiting_for="the text viewer after Ctrl+C"
xwin key Control_L+c || fail "could not press Ctrl+C"
e2e_poll 10 test -s "$scratch/viewer.args" || fail "the text viewer was not started"
viewed=$(head -1 "$scratch/viewer.args")
[[ $viewed = "$data/"* ]] && [ -f "$viewed" ] || fail "the text viewer was given $viewed, not a text's real path in $data"
e2e_program_exit

# ---- what the session wrote is in the data folder ----
cmp -s "$data/User/QivUse00.dat" "$build/data/demo/pristine/User/QivUse00.dat" &&
  fail "the personal file in $data is still the demo's: the study was not recorded there"
month=$(find "$data/User/Bak" -maxdepth 1 -name 'U00_*.dat' -print -quit 2>/dev/null || true)
[ -n "$month" ] || fail "no month's copy of the personal file in $data/User/Bak"
[ -z "$(find "$data" -name '*.new' -print -quit)" ] || fail "a working file was left: $(find "$data" -name '*.new')"
if [ -n "$own_tmp" ]; then
  [ -z "$(own_listing)" ] || fail "the run left in /tmp or $XDG_RUNTIME_DIR: $(own_listing | head -5)"
else
  echo "learner_test: the listing of /tmp is skipped (it needs root for a /tmp of its own)"
fi
if [ "$mode" = home ]; then
  left=$(find "$HOME" -mindepth 1 ! -path "$HOME/.local" ! -path "$HOME/.local/share" ! -path "$data" ! -path "$data/*")
  [ -z "$left" ] || fail "the runs left in the home: $(head -5 <<<"$left")"
fi

# ---- the build is as it was; a second set-up keeps the learner's files ----
build_state >"$scratch/build_after"
diff "$scratch/build_before" "$scratch/build_after" >"$scratch/build_diff" ||
  fail "the build's folders changed: $(head -5 "$scratch/build_diff")"
learner_state >"$scratch/learner_before"
QIV_RUN_SETUP_ONLY=1 "$launch" "$tree" >>"$out/learner_${mode}_setup.log" || fail "the second set-up failed"
learner_state >"$scratch/learner_after"
diff "$scratch/learner_before" "$scratch/learner_after" >"$scratch/learner_diff" ||
  fail "the second set-up changed the learner's files: $(head -5 "$scratch/learner_diff")"
echo "learner_test: $mode passed (the study in $data, the build unchanged)"
