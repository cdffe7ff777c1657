# Shared by the real-window tests (sourced): the tools they need, an Xvfb
# display of their own, commands that cannot hang, and a clean end.
#
#   e2e_sound_set                 (when sourced) the launcher's sound set-up, so that no test leaves a sound folder
#   e2e_tools_need NAME           ends the test when Xvfb or timeout is missing
#   e2e_display_start LOG         starts Xvfb on a free display, sets DISPLAY and xvfb_pid
#   e2e_bounded SECONDS CMD...    runs CMD, ended (and failed) after SECONDS
#   e2e_cleanup_add CMD           a clean-up step run whenever the test ends
#   e2e_scratch_new               sets scratch: a folder of this test's own, removed at its end (each by its name)
#   e2e_arguments_take TEST VARIABLE... -- ARGUMENT...   the tools, the arguments and their files, title, waiting_for
#   e2e_test_begin NAME           removes NAME's old pictures and logs, prepares the program; fail TEXT, xwin ARGUMENT...
#   e2e_program_prepare NAME      sets folder, scratch, xvfb_pid, program_pid, and their clean-up
#   e2e_folder_new PREFIX         sets folder: a short folder of the test's own, removed at its end (each by its name)
#   e2e_processes_watch           sets xvfb_pid and program_pid empty; both processes ended at the end
#   e2e_started_end PID           a started process ended by KILL with its children, and reaped
#   e2e_program_start NAME        copies the program folder, starts Xvfb and Qiv (no sound)
#   e2e_opener_start NAME         the same with $opener as Qiv, started with the argument NAME
#   e2e_fail_show NAME TEXT       says what failed and what it waited for, shows the display and output
#   e2e_program_started           waits for the main window and the quick-start help of the late start-up
#   e2e_help_close                closes the quick-start help and waits until it is gone
#   e2e_box_enter TITLE           Enter pressed on the box TITLE, once it holds the keyboard, until it goes (40 s)
#   e2e_key_on TITLE KEY          KEY pressed once the window TITLE holds the keyboard (30 s)
#   e2e_file_open ASK PATH        PATH typed into the open-file window ASK, Enter, the window gone
#   e2e_note_typed NAME           screen 3, its note editor, "note" typed (shots NAME_*)
#   e2e_first_sentence NAME       screen 2's first sentence typed and judged, then Esc (shots NAME_*)
#   e2e_program_exit              the frame's exit button ends the program with 0
#   e2e_expect_differ WHAT SHOT_PART PICTURE_PART LEAST MOST   compares $shot with $picture
#   e2e_expect_size WHAT MINW MAXW MINH MAXH   the size of $shot
#   e2e_differ, e2e_shot_of       pixels that differ between two pictures, a window's screenshot
#   e2e_type_text TEXT            types a path key by key (the test's xwin and fail)
#   e2e_key_repeat COUNT KEYSYM   presses a key COUNT times (the same)
#   e2e_until WINDOW FILE CHECK...   screenshots of WINDOW until the checks hold; sets shot and measured
#   e2e_shot_until FILE PICTURE PART LEAST MOST [WINDOW]   screenshots of the main window (or WINDOW) until PART differs so
#   e2e_shot_painted, e2e_shot_steady   ... until a window is painted, until a part stands still
#   e2e_poll SECONDS CMD...       runs CMD until it succeeds, for at most SECONDS
#   e2e_small_disk_fill FOLDER    FOLDER's files on a small tmpfs filled to its last block (root); 1 when refused
#
# The screenshots are taken and compared inside the test's X client
# ($xwin: qiv_xwin until and check, whose checks xwin_check.h names), so a
# wait for a window to show something polls in one process and writes one
# PNG, its last screenshot, which the test may read again.

e2e_lib_dir=$(dirname "${BASH_SOURCE[0]}")

# The sound as the launcher sets it up for the program: where no sound
# server is named (PULSE_SERVER) and none has its socket in the runtime
# folder or the machine's, the sound library is sent to one that never
# answers, so that it makes no folder of its own in /tmp and $HOME, and
# starts no server of its own that outlives the test; the program then
# plays through the next driver, or says that sound is off.
e2e_sound_set() {
  [ -z "${PULSE_SERVER:-}" ] || return 0
  [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && return 0
  [ -S /run/pulse/native ] && return 0
  export PULSE_SERVER=unix:/dev/null
}
e2e_sound_set

e2e_tools_need() {
  local tool
  for tool in Xvfb timeout; do
    command -v "$tool" >/dev/null || { echo "$1: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
  done
}

e2e_bounded() {
  local seconds=$1
  shift
  timeout -k 2 "$seconds" "$@"
}

# Xvfb picks a free display itself and writes its number once it takes
# connections (-displayfd): two tests started at the same moment can never
# choose the same number, and nobody connects before the server is ready.
# The number comes through a named pipe beside the log, in the build tree,
# under a name of its own (tests that share a log name still get their own
# number): the read ends with the number's line, at once when Xvfb ends
# first (the pipe closes), or after 15 s.
e2e_display_start() {
  local log=$1 number_pipe display=""
  number_pipe=$(mktemp -u "$log.display.XXXXXX")
  mkfifo "$number_pipe" || return 1
  # -noreset: the server stays up between the test's clients, which
  # otherwise meet a server resetting after each one's end.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number_pipe" >"$log" 2>&1 &
  xvfb_pid=$!
  read -r -t 15 display <"$number_pipe" || true
  rm -f "$number_pipe"
  [[ "$display" =~ ^[0-9]+$ ]] || display=""
  if [ -z "$display" ]; then
    echo "e2e: Xvfb gave no display (it ended, or 15 s passed); its output:"
    cat "$log"
    return 1
  fi
  export DISPLAY=":$display"
}

# Clean-up steps, run in reverse order at any end of the test: success,
# failure, or being stopped (a time-out of the test runner sends TERM).
# Then the test's folders are removed, each by the name it was made with
# (a test may make two, in the one variable), once its processes have
# ended and its mounts are gone.
e2e_cleanup_steps=()
e2e_cleanup_folders=()
e2e_cleanup_add() { e2e_cleanup_steps+=("$1"); }
e2e_cleanup_run() {
  local i
  for ((i = ${#e2e_cleanup_steps[@]} - 1; i >= 0; i--)); do eval "${e2e_cleanup_steps[$i]}" || true; done
  e2e_cleanup_steps=()
  [ ${#e2e_cleanup_folders[@]} = 0 ] || rm -rf -- "${e2e_cleanup_folders[@]}" || true
  e2e_cleanup_folders=()
}
trap e2e_cleanup_run EXIT
trap 'echo "e2e: stopped from outside"; exit 1' TERM INT HUP

# The tests' own folders lie on the tmpfs /dev/shm, where the program's
# flushes to disk cost nothing, when it has room for a parallel run (2 GB:
# eight copies of the program folder beside the other tests' folders), else
# in /tmp, on its disk, as the log says. Both paths are short, as the
# program asks of its folder.
e2e_root_take() {
  local room
  [ -z "${e2e_root:-}" ] || return 0
  e2e_root=/tmp
  if [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ] && [ -w /dev/shm ]; then
    room=$(df -P -k /dev/shm | awk 'NR == 2 {print $4}')
    [ "${room:-0}" -lt $((2048 * 1024)) ] || e2e_root=/dev/shm
  fi
  [ "$e2e_root" = /dev/shm ] || echo "e2e: the test's folders in /tmp, on its disk (/dev/shm is no tmpfs with 2 GB of room)"
}
# Tests run side by side with one output folder: the pictures cut out for
# a comparison go to a folder of each test's own.
e2e_scratch_new() {
  e2e_root_take
  scratch=$(mktemp -d "$e2e_root/qds.XXXXXX")
  e2e_cleanup_folders+=("$scratch")
}

# A test of the program runs it from a copy of its program folder in a
# short folder of its own, on its own display. Its output goes to
# $out/NAME.log; the last screenshot of the display to $out/NAME_last.png.
# The folder's path is short whatever NAME is (/dev/shm/q.XXXXXX, as
# long as /tmp/qveer.XXXXXX): the program takes a folder of at most 42
# characters, tests make paths below it that must stay within them, and
# type it key by key.
e2e_program_prepare() {
  mkdir -p "$out"
  e2e_folder_new q
  e2e_scratch_new
  e2e_processes_watch
}
# A short folder of the test's own for the program: sets folder, removed at the end.
e2e_folder_new() {
  e2e_root_take
  folder=$(mktemp -d "$e2e_root/$1.XXXXXX")
  e2e_cleanup_folders+=("$folder")
}
# The display's and the program's processes ($xvfb_pid, $program_pid, empty
# until started), ended at any end of the test: the display by TERM, and by
# KILL when it has not ended 10 s later.
e2e_processes_watch() {
  xvfb_pid=""
  program_pid=""
  e2e_cleanup_add '[ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; e2e_poll 10 e2e_xvfb_ended || kill -9 "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }'
  e2e_cleanup_add '[ -z "$program_pid" ] || e2e_started_end "$program_pid"'
}
# A process the test started ended by KILL with its children (the program
# a launcher started, which a KILL of the launcher leaves running in the
# test's folder), and reaped.
e2e_started_end() {  # PID
  local child
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do kill -9 "$child" 2>/dev/null || true; done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
# The start of every real-window test: the tools it needs, one argument
# for each variable named (the test is ended when the count differs), each
# file among them present ($program_folder/Qiv for the program folder; the
# xwin helper and the output folder are not checked), the main window's
# title and the first wait.
e2e_arguments_take() {  # TEST VARIABLE... -- ARGUMENT...
  local test=$1 names=() values=() i file
  shift
  while [ "$1" != "--" ]; do
    names+=("$1")
    shift
  done
  shift
  values=("$@")
  e2e_tools_need "$test"
  if [ ${#values[@]} -ne ${#names[@]} ]; then
    echo "$test: takes ${#names[@]} arguments (${names[*]}), got ${#values[@]}"
    exit 1
  fi
  for i in "${!names[@]}"; do
    printf -v "${names[$i]}" '%s' "${values[$i]}"
    case ${names[$i]} in
      xwin | out) continue ;;
      program_folder) file=${values[$i]}/Qiv ;;
      *) file=${values[$i]} ;;
    esac
    [ -e "$file" ] || { echo "$test: $file is missing (the program folder is built by ALL)"; exit 1; }
  done
  title="Orvanta"
  waiting_for="the start"
}
# The start of a test of the program under NAME, after e2e_arguments_take:
# its earlier pictures and logs removed, the program prepared
# (e2e_program_prepare), fail TEXT (says what failed, ends the test) and
# xwin ARGUMENT... (the xwin helper, bounded).
e2e_test_begin() {  # NAME
  e2e_name=$1
  e2e_pictures_clear "$1"
  rm -f "$out/$1.log" "$out/$1_xvfb.log"
  e2e_program_prepare "$1"
}
# NAME's pictures in the shared output folder, not those of a test whose
# name starts with NAME_ (veer_idle beside veer), which may be running.
e2e_pictures_clear() {  # NAME
  local picture script longer
  for picture in "$out/$1"_*.png; do
    [ -e "$picture" ] || continue
    longer=""
    for script in "$e2e_lib_dir/$1"_*_test.sh; do
      script=${script##*/}
      [[ "${picture##*/}" != "${script%_test.sh}"_* ]] || longer=$script
    done
    [ -n "$longer" ] || rm -f "$picture"
  done
}
fail() {
  e2e_fail_show "$e2e_name" "$1"
  exit 1
}
xwin() { e2e_bounded 40 "$xwin" "$@"; }
e2e_program_start() {
  e2e_bounded 60 cp -a "$program_folder/." "$folder/" || return 1
  waiting_for="Xvfb"
  e2e_display_start "$out/$1_xvfb.log" || return 1
  SDL_AUDIODRIVER=dummy "$folder/Qiv" >"$out/$1.log" 2>&1 &
  program_pid=$!
}
# The same with the test's opener ($opener) in the place of Qiv, given
# NAME as its argument (the window it opens).
e2e_opener_start() {  # NAME
  waiting_for="the copy of the program folder"
  e2e_bounded 60 cp -a "$program_folder/." "$folder/" || fail "could not copy the program folder"
  cp "$opener" "$folder/Qiv"
  waiting_for="Xvfb"
  e2e_display_start "$out/$1_xvfb.log" || fail "no display"
  SDL_AUDIODRIVER=dummy "$folder/Qiv" "$1" >"$out/$1.log" 2>&1 &
  program_pid=$!
}
e2e_fail_show() {
  echo "$1: $2 (waiting for $waiting_for, $SECONDS s after the start)"
  if [ -n "$xvfb_pid" ] && e2e_bounded 10 "$xwin" screen "$out/$1_last.png" 2>/dev/null; then
    echo "$1: the whole display at that moment: $out/$1_last.png"
  fi
  echo "--- the program's output ($out/$1.log):"
  cat "$out/$1.log" 2>/dev/null || true
}

# Pixels that differ between a part of a screenshot and a part of a
# picture (geometry WxH+X+Y, cut to the picture), counted by the test's
# xwin; a word in place of the number when the parts are of two sizes.
#
#   e2e_differ SCRATCH SHOT SHOT_PART PICTURE PICTURE_PART
e2e_differ() {
  e2e_bounded 20 "$xwin" check "$2" differ "$4" "$3" "$5" 0 2147483647 2>/dev/null || true
}

# A screenshot of a top-level window by its title, within 10 s.
#
#   e2e_shot_of XWIN_HELPER TITLE FILE
e2e_shot_of() {
  e2e_bounded 15 "$1" shot "$2" "$3"
}

# Runs CMD every 20 ms until it succeeds, for at most SECONDS; false when
# it never did.
#
#   e2e_poll SECONDS CMD...
e2e_poll() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.02
  done
}

# Screenshots of the window named WINDOW, every 40 ms for up to
# $e2e_wait_seconds, until every check holds. Sets shot to FILE (the last
# screenshot) and measured to the checks' measures, one a line; false when
# the checks never held.
#
#   e2e_until WINDOW FILE CHECK...
e2e_wait_seconds=40
e2e_until() {
  local window=$1
  shot=$2
  shift 2
  measured=$(e2e_bounded $((e2e_wait_seconds + 10)) "$xwin" until "$window" "$e2e_wait_seconds" "$shot" "$@")
}

# Types a path or name key by key into the window that has the focus, with
# the test's own xwin and fail: each key down and up, 20 ms between the
# events, sent by one process.
#
#   e2e_type_text TEXT
e2e_type_text() {
  local c key events=()
  for c in $(echo "$1" | grep -o .); do
    case "$c" in
      /) key=backslash ;;
      .) key=period ;;
      _) key=underscore ;;
      -) key=minus ;;
      *) key=$c ;;
    esac
    events+=("+$key" "-$key")
  done
  xwin keys 20 "${events[@]}" || fail "could not type $1"
}

# Presses a key COUNT times the same way, such as Backspace over a field's
# text, with the test's own xwin and fail.
#
#   e2e_key_repeat COUNT KEYSYM
e2e_key_repeat() {
  local n events=()
  for ((n = 0; n < $1; n++)); do events+=("+$2" "-$2"); done
  xwin keys 20 "${events[@]}" || fail "could not press $2 $1 times"
}

# The open-file window ASK (already up) given a path: its name field
# clicked and emptied, the path typed, Enter, and the window gone.
#
#   e2e_file_open ASK PATH
e2e_file_open() {
  xwin click "$1" 200 222 || fail "could not click the name field of \"$1\""
  e2e_key_repeat 8 BackSpace
  e2e_type_text "$2"
  xwin key Return || fail "could not press Enter in \"$1\""
  xwin gone "$1" 10 || fail "the open-file window \"$1\" stayed open"
}

# Screenshots of the main window ($title), or of the window named WINDOW,
# until a part of it differs from the same part of a picture (or from
# PICTURE_PART of it) by least to most pixels: a window paints in steps.
# Sets shot; a test's own fail ends it when the part never does.
#
#   e2e_shot_until FILE PICTURE PART LEAST MOST [WINDOW [PICTURE_PART]]
e2e_shot_until() {
  e2e_until "${6:-$title}" "$1" differ "$2" "$3" "${7:-$3}" "$4" "$5" ||
    fail "the screenshot $1 never showed what was awaited (${measured:-?} pixels differ in $3)"
}

# Screenshots of the window named WINDOW until it shows at least COLOURS
# colours: a window that has drawn nothing yet is one colour. Sets shot; a
# test's own fail ends it when the window never does.
#
#   e2e_shot_painted FILE WINDOW COLOURS
e2e_shot_painted() {
  e2e_until "$2" "$1" colours "$3" || fail "the window \"$2\" looks empty (${measured:-?} colours)"
}

# Screenshots of the main window ($title) until PART has stayed the same
# for 0.2 s: what the window was painting has settled. Sets shot; a test's
# own fail ends it when the part keeps changing.
#
#   e2e_shot_steady FILE PART
e2e_shot_steady() {
  e2e_until "$title" "$1" steady "$2" 200 || fail "the screenshot $1 never settled (${measured:-?} pixels changed in $2)"
}

# Screen 5 from the home page's left menu ("句库制作"), started once its
# page table is there; a test's own fail ends it when it never is.
e2e_screen5_open() {
  waiting_for="screen 5 after a click on \"句库制作\""
  xwin click "$title" 50 388 || fail "could not click the left menu"
  e2e_poll 30 test -e "$folder/Temp/KeepList.tmp" || fail "screen 5 did not start"
}

# The program's main window ($title), then the quick-start help that the
# late start-up opens for a new user: the start is over.
e2e_program_started() {
  waiting_for="the main window"
  e2e_bounded 40 "$xwin" wait "$title" 30 >/dev/null || fail "no window \"$title\""
  waiting_for="the quick-start help"
  e2e_bounded 40 "$xwin" wait "[Orvanta]帮助" 20 >/dev/null || fail "the late start-up did not end"
}

# The quick-start help of the late start-up closed, and gone within 10 s.
e2e_help_close() {
  xwin close "[Orvanta]帮助" || fail "could not close the quick-start help"
  xwin gone "[Orvanta]帮助" 10 || fail "the quick-start help stayed open"
}

# KEY (a keysym or chord, as xwin key takes it) pressed once the window
# TITLE holds the keyboard, within 30 s: a key sent before goes to the
# window that had it.
e2e_key_on() {  # TITLE KEY
  xwin focus "$1" 30 || fail "the window \"$1\" never took the keyboard"
  xwin key "$2" || fail "could not press $2 in \"$1\""
}

# Enter pressed on the box until it goes, for at most 40 s: each press
# once the box holds the keyboard (a box just shown may not have it yet,
# and a key sent before goes to the window under it); a press that comes
# while the box is still guarded against keys is not taken, so it is
# pressed again a second later.
e2e_box_enter() {  # TITLE
  local end=$((SECONDS + 40))
  waiting_for="the box \"$1\" to take the keyboard and go after Enter"
  until xwin gone "$1" 0 2>/dev/null; do
    [ "$SECONDS" -lt "$end" ] || fail "the box \"$1\" stayed open after Enter"
    ! xwin focus "$1" 1 2>/dev/null || xwin key Return || fail "could not press Enter"
    xwin gone "$1" 1 2>/dev/null || true
  done
}

# From the home page: screen 3 by the left menu (its part checked against
# $screen_picture), its note editor ($note) by its button, and "note" typed
# into it; NAME names the screenshots in $out ($scratch holds the empty
# editor's).
e2e_note_typed() {  # NAME
  waiting_for="screen 3 after a click on \"读来读去\""
  xwin click "$title" 50 304 || fail "could not click the left menu"
  e2e_shot_until "$out/$1_screen.png" "$screen_picture" 80x22+124+36 0 0
  waiting_for="the note editor"
  xwin click "$title" 671 53 || fail "could not click the note button"
  xwin wait "$note" 10 >/dev/null || fail "no note editor"
  e2e_shot_painted "$scratch/note_empty.png" "$note" 8
  xwin click "$note" 100 190 || fail "could not click into the note's text"
  for key in n o t e; do xwin key "$key" || fail "could not press $key"; done
  e2e_shot_until "$out/$1_typed.png" "$scratch/note_empty.png" 420x17+13+16 4 7140 "$note"
}

# Screen 2's first sentence of the demo typed by one process, 50 ms between
# key events, judged (its translation shows), then the screen left by Esc.
e2e_first_sentence() {  # NAME
  waiting_for="the dictation after a click on the input line"
  xwin click "$title" 400 400 || fail "could not click the input line"
  e2e_shot_of "$xwin" "$title" "$out/$1_before.png" || fail "no screenshot of the main window"
  xwin keys 50 +g -g +o -o +o -o +d -d +space -space +m -m +o -o +r -r +n -n +i -i +n -n +g -g ||
    fail "could not type the sentence"
  waiting_for="the translation after the last word"
  e2e_wait_seconds=10 e2e_until "$title" "$out/$1_done.png" \
    differ "$out/$1_before.png" 300x18+248+172 300x18+248+172 50 2147483647 ||
    fail "the translation line did not change (${measured:-?} pixels)"
  xwin key space || fail "could not press space"
  xwin key Escape || fail "could not press Esc"
  e2e_poll 9 test ! -e "$data/Temp/VeerSpot.tmp" || fail "the end of screen 2 left Temp/VeerSpot.tmp"
}

# The frame's exit button ends the program within 20 s, with exit code 0.
e2e_program_exit() {
  local code
  waiting_for="the program to end after a click on the exit button"
  e2e_bounded 40 "$xwin" click "$title" 49 564 || fail "could not click the exit button"
  e2e_poll 20 e2e_program_ended || fail "the program did not end"
  set +e
  wait "$program_pid"
  code=$?
  set -e
  program_pid=""
  [ "$code" -eq 0 ] || fail "the program ended with $code"
}

e2e_program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
e2e_xvfb_ended() { ! kill -0 "$xvfb_pid" 2>/dev/null; }

# The size of the screenshot $shot within bounds.
e2e_expect_size() {  # what, least width, most width, least height, most height
  local size
  size=$(e2e_bounded 20 "$xwin" check "$shot" size "$2" "$3" "$4" "$5") ||
    fail "$1 is ${size:-?} (width $2 to $3, height $4 to $5 expected)"
}

# A part of the screenshot $shot against a part of the picture $picture:
# the pixels that differ must lie between least and most.
e2e_expect_differ() {  # what, shot part, picture part, least, most
  local n
  n=$(e2e_bounded 20 "$xwin" check "$shot" differ "$picture" "$2" "$3" "$4" "$5") ||
    fail "$1: ${n:-?} pixels differ from the picture"
}

# Puts FOLDER's files on a small tmpfs mounted over it and fills it to its
# last block, so that the next write there finds a full disk; the clean-up
# unmounts it. Returns 1 when mounting is not permitted (no root).
#
#   e2e_small_disk_fill FOLDER
e2e_small_disk_fill() {
  local copy size
  copy=$(mktemp -d "$scratch/disk.XXXXXX")
  cp -a "$1/." "$copy/"
  size=$(($(du -sb "$1" | cut -f1) + 262144))
  mount -t tmpfs -o size=$size tmpfs "$1" 2>/dev/null || return 1
  e2e_cleanup_add "umount -l '$1' 2>/dev/null"
  cp -a "$copy/." "$1/" || fail "could not copy the files onto the small disk"
  dd if=/dev/zero of="$1/fill.bin" bs=4096 2>/dev/null || true
  dd if=/dev/zero of="$1/fill.bin" bs=1 oflag=append conv=notrunc 2>/dev/null || true
}
