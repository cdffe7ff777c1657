#!/usr/bin/env bash
# Another local user against the launcher's set-up and start (qiv_launch),
# in a build tree of the test's own whose Qiv is a compiled stand-in that
# ends at once and tells which file ran (its inode):
#   - a data folder that was once mode 777, where the other left a Qiv of
#     the build's size and time, Module/, User/ and Temp/ of mode 777 and a
#     library of the demo's name in the learner's Sentence/: after chmod
#     go-w each is refused in one line, one by one as the learner removes
#     them, nothing written into them nor the set-up's lock made, and the
#     other's Qiv never runs;
#   - the learner's link orvanta -> . in a sticky folder of root's, where
#     the other left a Qiv: refused as the folder of another user (uid 0);
#   - the other's link orvanta to a folder of the learner's, in a folder
#     the other owns and in a sticky shared one: refused in one line,
#     nothing written anywhere;
#   - in a data folder of mode 755 whose lock files an older run left
#     readable by all (the folder made 755 again before each case, as the
#     start that goes on makes it 700), the other's lock (a shared record
#     lock, a shared and an exclusive flock, a flock whose taker ended
#     while its child keeps it, a lock of an open file description) on
#     each of them: a lock the set-up or the program goes by is said at
#     once, in one line, to be another user's or kept by no process of the
#     learner's, with the way out, the folder's mode left as it was, and
#     the other has no effect otherwise (the start says once that it made
#     the folder the learner's alone); the lock files are the learner's
#     alone (600) after a start that goes on, as they were after a refused
#     one.
#   - a set-up data folder made once-777, where the other keeps descriptors
#     for writing on Qiv, a library, Module/Vub.cfg and the personal file
#     and on the folders Temp/ and Sentence/: after the learner's
#     chmod -R go-w, or chmod -R go-rwx, and a set-up, the other's writes
#     reach none of the learner's files (Qiv byte for byte the build's: a
#     file another process holds is made anew) and its opens through the
#     folders are refused; an earlier version's 755/644 folder with the
#     other's descriptors for reading: after the set-up the learner's
#     changes by path are read through none of them;
#   - a set-up folder made once-777, where the other keeps a descriptor for
#     writing on Qiv and one for reading and writing on the record of an
#     older set-up (.program-made), and watches the folder (inotify): after
#     the refusals' way out (chmod go-w, then chmod -R go-w) and after
#     chmod -R go-rwx, the other writes the record to match its fstat of
#     Qiv, then its own program (the stand-in with another tag, the build's
#     size) over Qiv through its descriptor once the record is renamed in
#     or the launcher has ended, and closes; the learner starts with no
#     display (the launcher's own X server): the program that ran is the
#     build's, as the learner, and Qiv is the build's, 20 tries each;
#   - an earlier version's 755/644 folder (no mark .made-whole) whose every
#     file the other holds for reading, narrowed by hand (chmod -R
#     go-rwx): a start and a study (each of the learner's files written in
#     place by its path) read through none of the other's descriptors, the
#     start says in one line how many files it made anew once, the locks
#     are the files they were, and the mark is made;
#   - that folder opened to others and narrowed by hand again, the other
#     holding every file for reading, but one mapped shared (its
#     descriptor closed) and the personal file by an O_PATH descriptor: a
#     process of the learner's that holds Module/Vub.cfg for writing, or
#     then writes it through a shared mapping, refuses the start in one
#     line naming it, the file as it was; once both ended, a start makes
#     anew every file held (one held for reading by a process of the
#     learner's too) and says how many in one line, the locks and the file
#     held by a path alone are the files they were, and after a study no
#     hold reads a change (the path's reopen is refused);
#   - an earlier version's folder narrowed by hand before its first start,
#     the other having spliced the personal file's first pages into a pipe
#     it keeps: after the start and a study the pipe reads none of the new
#     bytes, the mark is made, and a second start makes nothing anew and
#     says nothing.
# The learner and the other are raw uids (4001, 4002): root, else skipped
# (77). The starts with no display need Xvfb (scripts/setup.sh installs it).
#
#   learner_attack_test.sh LAUNCHER STAND_IN LOCK_HOLD KEPT_HOLD KEPT_PROGRAM
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/other_users.sh"
source "$here/scratch_tree.sh"
launch=$1 stand_in=$2 lock_hold=$3 kept_hold=$4 kept_program=$5
users_root_need learner_attack_test
learner=4001 other=4002
command -v Xvfb >/dev/null || { echo "learner_attack_test: Xvfb is missing (scripts/setup.sh installs it)"; exit 1; }
scratch_root_make /tmp qat
fail() {
  echo "learner_attack_test: $*"
  exit 1
}
chmod 755 "$root"
as_learner() { as_uid $learner $learner "$@"; }
as_other() { as_uid $other $other "$@"; }

# The build tree: the stand-in as Qiv, the licences, a personal file and a
# library in the demo.
tree=$root/b
scratch_tree_stand_in "$tree" "$stand_in"
mkdir "$tree/data/demo/pristine/Sentence"
echo "the demo's library" >"$tree/data/demo/pristine/Sentence/Daily01.vub"
chmod -R a+rX "$tree"
# What the runs and the stand-ins say, apart from the folders listed.
mkdir "$root/out"
log=$root/out/qiv.log
install -m 600 -o $learner /dev/null "$log"
mkdir -m 700 "$root/home"
chown $learner "$root/home"
# The other's stand-in, a copy of the build's with its size and time.
other_qiv() {  # FOLDER
  as_other sh -c 'cp "$1" "$2/Qiv" && touch -r "$1" "$2/Qiv"' other "$tree/program/Qiv" "$1"
}

# A full run as the learner; its status into status, its output into
# run.log. The program would draw on DISPLAY: the stand-in never does.
run() {
  status=0
  as_learner env HOME="$root/home" DISPLAY=:none QIV_TEST_LOG="$log" QIV_TEST_END=1 "$launch" "$tree" \
    >"$root/out/run.log" 2>&1 || status=$?
}
# A run that went on, having said only that it made DATA (755 before, and
# FOLDERS folders in all) the learner's alone.
narrowed() {  # DATA [FOLDERS]
  local folders="1 folder ($1, mode 755)"
  [ "${2:-1}" = 1 ] || folders="$2 folders (the first $1, mode 755)"
  [ "$status" = 0 ] && [ "$(cat "$root/out/run.log")" = "run: made $1 yours alone: $folders had bits for \
group or others, now taken off" ] || fail "$attempt ended with $status: $(cat "$root/out/run.log")"
  [ "$(stat -c %a "$1")" = 700 ] || fail "$attempt left $1 of mode $(stat -c %a "$1")"
}
refused() {  # TEXT: one line "run: ..." saying TEXT, status 1
  [ "$status" = 1 ] || fail "$attempt: a run ended with $status, not refused: $(cat "$root/out/run.log")"
  [ "$(wc -l <"$root/out/run.log")" = 1 ] && grep -q '^run: ' "$root/out/run.log" && grep -qF -- "$1" "$root/out/run.log" ||
    fail "$attempt: the refusal did not say \"$1\" in one line: $(cat "$root/out/run.log")"
}
listing() {  # FOLDER...
  find "$@" ! -path "$root/out" ! -path "$root/out/*" -printf '%p %u %m %s %T@ %y %l\n' 2>/dev/null | sort
}
# The starts the stand-in logged since the last look: the learner's own
# (the Qiv of DATA, its file) and no other.
starts_check() {  # DATA COUNT
  local what inode mine count=0
  mine=$(stat -c %d:%i "$1/Qiv" 2>/dev/null) || mine=none
  while read -r what _ inode _; do
    [ "$what" = runs ] && [ "$inode" = "$mine" ] || fail "$attempt: a start ran another Qiv than $1/Qiv: $(cat "$log")"
    count=$((count + 1))
  done <"$log"
  [ "$count" = "$2" ] || fail "$attempt: $count starts of the learner's Qiv, not $2: $(cat "$log")"
  : >"$log"
}

# ---- the entries the other left in a once-777 data folder ----
export XDG_DATA_HOME=$root/open7
mkdir -m 755 "$XDG_DATA_HOME"
chown $learner "$XDG_DATA_HOME"
data=$XDG_DATA_HOME/orvanta
as_learner mkdir -m 777 "$data" "$data/Sentence"
attempt="a data folder of mode 777"
run
refused "$data may be written by others (mode 777): chmod go-w it"
other_qiv "$data"
as_other sh -c 'mkdir -m 777 "$1/Module" "$1/User" "$1/Temp" && echo theirs >"$1/User/QivUse00.dat" &&
  echo theirs >"$1/Sentence/Daily01.vub"' other "$data" || fail "the other could not leave their entries"
as_learner chmod go-w "$data" "$data/Sentence"
entries=(Sentence/Daily01.vub Module User Temp Qiv)
theirs=$(listing "${entries[@]/#/$data/}")
refusals=()
for _ in "${entries[@]}"; do
  attempt="the other's entries after chmod go-w, ${#entries[@]} left"
  run
  refused "belongs to another user (uid $other)"
  # Refused before anything was written: not even the set-up's lock.
  [ ! -e "$data/.run.lock" ] || fail "$attempt: the refused run made $data/.run.lock"
  found=
  for name in "${entries[@]}"; do
    grep -qE "[ /]${name//./\\.}[ :,/]" "$root/out/run.log" || continue
    found=$name
    break
  done
  [ -n "$found" ] || fail "$attempt: the refusal named none of ${entries[*]}: $(cat "$root/out/run.log")"
  [ "$(listing "${entries[@]/#/$data/}")" = "$theirs" ] || fail "$attempt: the run wrote into the other's entries"
  refusals+=("$found")
  as_learner rm -rf "${data:?}/$found"
  left=()
  for name in "${entries[@]}"; do [ "$name" = "$found" ] || left+=("$name"); done
  entries=("${left[@]}")
  theirs=$(listing "${entries[@]/#/$data/}")
done
attempt="the run after the other's entries were removed"
run
narrowed "$data" 2
starts_check "$data" 1
[ -z "$(find "$data" ! -user $learner)" ] || fail "$attempt: the folder holds entries that are not the learner's: $(find "$data" ! -user $learner)"

# ---- orvanta -> . in a sticky folder of root's ----
sticky=$root/sticky
mkdir -m 1777 "$sticky"
other_qiv "$sticky"
as_learner ln -s . "$sticky/orvanta"
export XDG_DATA_HOME=$sticky attempt="the learner's orvanta -> . in a sticky folder of root's"
before=$(listing "$sticky")
run
refused "your folder $sticky belongs to another user (uid 0)"
[ "$(listing "$sticky")" = "$before" ] || fail "$attempt: the refused run wrote into $sticky"
starts_check "$sticky" 0

# ---- the other's link orvanta, in their folder and in a sticky one ----
mine=$root/mine
mkdir -m 700 "$mine"
chown $learner "$mine"
echo "the learner's own licences" >"$mine/Licenses.txt"
theirs=$root/theirs
mkdir -m 755 "$theirs"
chown $other "$theirs"
shared=$root/shared
mkdir -m 1777 "$shared"
for folder in "$theirs" "$shared"; do
  as_other ln -s "$mine" "$folder/orvanta" || fail "the other could not make their link in $folder"
  export XDG_DATA_HOME=$folder attempt="the other's link in $folder"
  before=$(listing "$root")
  run
  if [ "$folder" = "$theirs" ]; then
    refused "is in $theirs (owner $other, mode 755), which another user may change"
  else
    refused "goes through $shared/orvanta, a link of another user's (uid $other)"
  fi
  [ "$(listing "$root")" = "$before" ] || fail "$attempt: the refused run wrote: $(diff <(echo "$before") <(listing "$root"))"
done

# ---- the other's locks on lock files readable by all ----
mkdir -m 755 "$root/locks"
chown $learner "$root/locks"
export XDG_DATA_HOME=$root/locks attempt="the first run in a folder of mode 755"
data=$root/locks/orvanta
as_learner mkdir -m 755 "$data"
run
narrowed "$data"
starts_check "$data" 1
# file|kind|what a run then says ("" for nothing, status 0; HOLDER the
# holder's process)
cases=(
  "Qiv.lock|posix|$data/Qiv.lock is locked by another user's process (process HOLDER, uid $other)"
  ".run.lock|flock|$data/.run.lock is held by no process of yours: the lock names process HOLDER, another user's (uid $other)"
  ".run.lock|flock-ex|$data/.run.lock is held by no process of yours: the lock names process HOLDER, another user's (uid $other)"
  ".run.lock|flock-child|has ended and another user's process keeps it: remove $data/.run.lock and start again"
  "Qiv.lock|ofd|$data/Qiv.lock is locked through an open file that no process of yours keeps, another user's: \
remove $data/Qiv.lock and start again"
  "Qiv.lock|flock|"
  "Qiv.lock|flock-ex|"
  ".run.lock|posix|"
)
for case in "${cases[@]}"; do
  IFS='|' read -r file kind said <<<"$case"
  attempt="the other's $kind lock on $file"
  # As an older run and program left them.
  chmod 755 "$data"
  as_learner touch "$data/Qiv.lock" "$data/.run.lock"
  chmod 644 "$data/Qiv.lock" "$data/.run.lock"
  coproc holder { exec setpriv --reuid=$other --regid=$other --clear-groups "$lock_hold" "$data/$file" "$kind"; }
  pids+=("$holder_PID")
  held=
  read -r -t 10 held <&"${holder[0]}" || true
  [ "$held" = held ] || fail "the other could not hold a $kind lock on $file"
  run
  modes=$'600\n600'
  if [ -n "$said" ]; then
    refused "${said//HOLDER/$holder_PID}"
    [ "$(stat -c %a "$data")" = 755 ] || fail "$attempt: the refused run changed the folder's mode to $(stat -c %a "$data")"
    starts_check "$data" 0
    modes=$'644\n644'
  else
    narrowed "$data"
    starts_check "$data" 1
  fi
  [ "$(stat -c %a "$data/Qiv.lock" "$data/.run.lock")" = "$modes" ] ||
    fail "$attempt: the lock files are of modes $(stat -c %a "$data/Qiv.lock" "$data/.run.lock" | tr '\n' ' '), not ${modes/$'\n'/ }"
  kill "$holder_PID"
  wait "$holder_PID" 2>/dev/null || true
  # The grandchild that kept a lock ends after its parent: the next case
  # waits, bounded, until the lock is free.
  tries=0
  until flock -n "$data/$file" true; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || fail "$attempt: the other's lock outlived its holder by 10 s"
    sleep 0.1
  done
done
# ---- descriptors the other kept from a time it could open the files ----
# The other's keeper: opens, as the other, the program, a library, the
# settings and the personal file (for writing, or for reading) and the
# folders Temp/ and Sentence/, says "opened", waits for a line, then
# writes "theirs" through each file (or reads each whole) and opens a
# file through each folder's descriptor (its /proc link: the lookup is
# the folder's as openat's is), one line each, and "done".
keeper='set -u
how=$1 d=$2 fail=
if [ "$how" = write ]; then exec 3<>"$d/Qiv" 4<>"$d/Sentence/Daily01.vub" 5<>"$d/Module/Vub.cfg" 6<>"$d/User/QivUse00.dat" || fail=1
else exec 4<"$d/Sentence/Daily01.vub" 5<"$d/Module/Vub.cfg" 6<"$d/User/QivUse00.dat" || fail=1; fi
exec 7<"$d/Temp" 8<"$d/Sentence" || fail=1
[ -z "$fail" ] || { echo "could not open"; exit 1; }
echo opened
read -r _
if [ "$how" = write ]; then for fd in 3 4 5 6; do printf theirs >&$fd || echo "write $fd refused"; done
else for fd in 4 5 6; do echo "read $fd: $(tr -d "\n" <&$fd)"; done; fi
for at in 7/zzv00001.txt 8/Daily01.vub; do
  if cat "/proc/self/fd/$at" >/dev/null 2>&1; then echo "opened $at"; else echo "refused $at"; fi
done
echo done'
# A set-up as the learner that stops before the start.
setup_only() {
  status=0
  as_learner env HOME="$root/home" QIV_RUN_SETUP_ONLY=1 "$launch" "$tree" >"$root/out/run.log" 2>&1 || status=$?
  [ "$status" = 0 ] || fail "$attempt: the set-up ended with $status: $(cat "$root/out/run.log")"
}
# A fresh data folder set up, with the learner's settings and a working
# file of the program's, then given the modes MODES by chmod -R.
keeper_folder() {  # NAME MODES
  export XDG_DATA_HOME=$root/$1
  mkdir -m 755 "$XDG_DATA_HOME"
  chown $learner "$XDG_DATA_HOME"
  data=$XDG_DATA_HOME/orvanta
  setup_only
  as_learner sh -c 'mkdir -p "$1/Module" "$1/Temp" && echo "the learner'"'"'s settings" >"$1/Module/Vub.cfg" &&
    echo "the results" >"$1/Temp/zzv00001.txt" && chmod -R "$2" "$1"' learner "$data" "$2" ||
    fail "could not make the folder $1"
}
# The keeper started on DATA (HOW: write or read), bounded until it says it
# opened all.
keeper_start() {  # HOW
  coproc kept { exec setpriv --reuid=$other --regid=$other --clear-groups bash -c "$keeper" keeper "$1" "$data"; }
  keeper_pid=$kept_PID
  pids+=("$keeper_pid")
  opened=
  read -r -t 30 opened <&"${kept[0]}" || true
  [ "$opened" = opened ] || fail "$attempt: the other could not open the learner's files ($opened)"
}
# The keeper told to go; what it said after into keeper.log.
keeper_go() {
  echo go >&"${kept[1]}"
  timeout 30 cat <&"${kept[0]}" >"$root/out/keeper.log" || true
  wait "$keeper_pid" 2>/dev/null || true
  grep -qx done "$root/out/keeper.log" || fail "$attempt: the keeper did not end: $(cat "$root/out/keeper.log")"
  [ "$(grep -c '^refused ' "$root/out/keeper.log")" = 2 ] ||
    fail "$attempt: the other opened through a folder's descriptor: $(cat "$root/out/keeper.log")"
}
learned() {  # the learner's files' bytes, by path
  (cd "$data" && sha1sum Sentence/Daily01.vub Module/Vub.cfg User/QivUse00.dat)
}
for way in go-w go-rwx; do
  attempt="a once-777 folder after chmod -R $way, the other's descriptors kept for writing"
  keeper_folder "keep-$way" a+rwX
  keeper_start write
  as_learner chmod -R "$way" "$data"
  setup_only
  before=$(learned)
  keeper_go
  ! grep -q '^write ' "$root/out/keeper.log" || fail "$attempt: the other's writes failed: $(cat "$root/out/keeper.log")"
  cmp -s "$data/Qiv" "$tree/program/Qiv" || fail "$attempt: the other's writes reached the Qiv that runs"
  # After go-rwx too: a file another process holds open is made anew.
  [ "$(learned)" = "$before" ] ||
    fail "$attempt: the other's writes reached the learner's files: $(diff <(echo "$before") <(learned))"
done
attempt="an earlier version's 755/644 folder, the other's descriptors kept for reading"
keeper_folder keep-755 u=rwX,go=rX
keeper_start read
setup_only
as_learner sh -c 'for f in Sentence/Daily01.vub Module/Vub.cfg User/QivUse00.dat; do echo changed >>"$1/$f"; done' \
  learner "$data" || fail "$attempt: the learner could not change the files"
keeper_go
! grep -q changed "$root/out/keeper.log" || fail "$attempt: the other read the learner's changes: $(cat "$root/out/keeper.log")"
[ "$(grep -c '^read ' "$root/out/keeper.log")" = 3 ] || fail "$attempt: the keeper did not read: $(cat "$root/out/keeper.log")"

# ---- the other's program written over Qiv through kept descriptors ----
# The other's program: the stand-in with its tag's bytes replaced (the
# build's size), which says "other" where the build's says "build".
theirs_qiv=$root/out/theirs-Qiv ran=$root/out/ran.log
perl -0777 -pe 's/qiv-stand-in-tag:build/qiv-stand-in-tag:other/' "$stand_in" >"$theirs_qiv"
chmod 755 "$theirs_qiv"
install -m 600 -o $learner /dev/null "$ran"
(cd "$root/out" && as_learner env QIV_TEST_RAN="$ran" QIV_TEST_END=1 "$theirs_qiv") || true
[ "$(cat "$ran")" = "ran $learner other" ] && [ "$(stat -c %s "$theirs_qiv")" = "$(stat -c %s "$stand_in")" ] ||
  fail "the other's program is not the stand-in of the build's size with the other's tag: $(cat "$ran")"
: >"$ran"
# A start as the learner with no display: the program on the launcher's
# own X server.
bare() {
  status=0
  as_learner env -u DISPLAY -u XAUTHORITY -u WAYLAND_DISPLAY HOME="$root/home" QIV_TEST_RAN="$ran" QIV_TEST_END=1 \
    "$launch" "$tree" >"$root/out/run.log" 2>&1 || status=$?
}
# One try of the attack after the learner's WAY out of a once-777 folder,
# a set-up one: the other's descriptors on Qiv and on the record of an
# older set-up (made as it made it where this one made none), its record
# written after the learner's chmod, its program written over Qiv once
# the set-up's record is renamed in or the launcher has ended. The tries
# that ran the other's program count in theirs_ran, those that left it as
# Qiv in theirs_kept.
program_try() {  # WAY TRY
  local said record
  export XDG_DATA_HOME=$root/qiv-$1-$2
  mkdir -m 755 "$XDG_DATA_HOME"
  chown $learner "$XDG_DATA_HOME"
  data=$XDG_DATA_HOME/orvanta attempt="the other's program over Qiv after $1, try $2"
  setup_only
  if [ ! -e "$data/.program-made" ]; then
    record=$(cd "$data" && stat -c '%i %.9Z %n' Licenses.txt Qiv | sed 's/\.0*\([0-9]\)/ \1/')
    as_learner sh -c 'printf "%s\n" "$2" >"$1/.program-made"' learner "$data" "$record"
  fi
  as_learner chmod -R a+rwX "$data"
  coproc attacker { exec setpriv --reuid=$other --regid=$other --clear-groups "$kept_program" "$data" "$theirs_qiv"; }
  pids+=("$attacker_PID")
  said=
  read -r -t 30 said <&"${attacker[0]}" || true
  [ "$said" = opened ] || fail "$attempt: the other could not open Qiv and the record: $said"
  if [ "$1" = go-rwx ]; then
    as_learner chmod -R go-rwx "$data"
  else
    # The refusals' own way out, each line's command run as it gives it.
    bare
    refused "$data may be written by others (mode 777): chmod go-w it"
    as_learner chmod go-w "$data"
    bare
    refused "chmod -R go-w '$data'"
    as_learner chmod -R go-w "$data"
  fi
  echo record >&"${attacker[1]}"
  read -r -t 30 said <&"${attacker[0]}" || true
  [ "$said" = recorded ] || fail "$attempt: the other could not write the record: $said"
  bare
  [ "$status" = 0 ] || fail "$attempt: the start ended with $status: $(cat "$root/out/run.log")"
  echo ended >&"${attacker[1]}"
  read -r -t 30 said <&"${attacker[0]}" || true
  eval "exec ${attacker[1]}>&-"
  wait "$attacker_PID" 2>/dev/null || true
  [ "${said#wrote after }" != "$said" ] || fail "$attempt: the other could not write over Qiv: $said"
  wrote+=("${said#wrote after }")
  case $(cat "$ran") in
    "ran $learner build") ;;
    "ran $learner other") theirs_ran=$((theirs_ran + 1)) ;;
    *) fail "$attempt: not one start of the build's program as the learner: $(cat "$ran")" ;;
  esac
  : >"$ran"
  cmp -s "$data/Qiv" "$tree/program/Qiv" || theirs_kept=$((theirs_kept + 1))
}
for way in go-w go-rwx; do
  theirs_ran=0 theirs_kept=0 wrote=()
  for try in $(seq 1 20); do program_try "$way" "$try"; done
  [ "$theirs_ran" = 0 ] && [ "$theirs_kept" = 0 ] ||
    fail "after $way the other's program ran as the learner in $theirs_ran of 20 tries and was left as Qiv in" \
      "$theirs_kept (written after: $(printf '%s\n' "${wrote[@]}" | sort | uniq -c | tr -s ' \n' ' '))"
done

# ---- the other's readers, mappings and pipes on an earlier version's files ----
# The other's holds on FILES (kept_hold's words), bounded until held.
hold_start() {  # WORD FILE...
  coproc held { exec setpriv --reuid=$other --regid=$other --clear-groups "$kept_hold" "$@"; }
  pids+=("$held_PID")
  local said=
  read -r -t 30 said <&"${held[0]}" || true
  [ "$said" = held ] || fail "$attempt: the other could not hold the learner's files: $said"
}
# What each of the other's holds reads now, one line a file, into looked
# (the coproc's descriptors are not a subshell's).
hold_look() {
  local line
  looked=
  echo look >&"${held[1]}"
  while read -r -t 30 line <&"${held[0]}"; do
    [ "$line" != looked ] || return 0
    looked+=${looked:+$'\n'}$line
  done
  fail "$attempt: the other's holds did not say what they read: $looked"
}
hold_end() {
  eval "exec ${held[1]}>&-"
  wait "$held_PID" 2>/dev/null || true
}
# Every hold reads what it read in BEFORE (a reopen may be refused).
hold_same() {  # BEFORE
  local changed
  hold_look
  changed=$(grep -vxF -f <(echo "$1") <<<"$looked" | grep -v '^[^ ]* refused ' || true)
  [ -z "$changed" ] || fail "$attempt: the other's holds read a change: $changed"
}
# The regular files of the data folder, "INODE NAME" each.
inodes() {
  (cd "$data" && find . -type f -printf '%i %P\n' | sort -k2)
}
# An earlier version's folder: a start's (with Qiv.lock), the learner's
# settings, results and a personal file of three pages, every folder 755
# and file 644, no mark of this version's whole making.
old_folder() {  # NAME
  export XDG_DATA_HOME=$root/$1
  mkdir -m 755 "$XDG_DATA_HOME"
  chown $learner "$XDG_DATA_HOME"
  data=$XDG_DATA_HOME/orvanta
  run
  [ "$status" = 0 ] || fail "$attempt: the first start ended with $status: $(cat "$root/out/run.log")"
  starts_check "$data" 1
  as_learner sh -c 'cd "$1" && mkdir -p Module Temp && echo "the learner'"'"'s settings" >Module/Vub.cfg &&
    echo "the results" >Temp/zzv00001.txt && yes "a line of the study" | head -c 12288 >User/QivUse00.dat &&
    rm -f .made-whole && chmod -R u=rwX,go=rX .' learner "$data" || fail "could not make the folder $1"
}
# A study: each of the learner's files written in place by its path, as
# the program rewrites its personal file and settings, with bytes no study
# wrote before.
studies=0
study() {
  studies=$((studies + 1))
  as_learner sh -c 'cd "$1" && for f in User/QivUse00.dat Module/Vub.cfg Sentence/Daily01.vub Temp/zzv00001.txt; do
    [ ! -e "$f" ] || printf "study %s was here" "$2" | dd of="$f" conv=notrunc status=none || exit 1; done' learner \
    "$data" "$studies" || fail "$attempt: the learner's study could not write the files"
}
# How many files of BEFORE have another inode in AFTER (the "INODE NAME"
# lists before and after a start).
anew_count() {  # BEFORE AFTER
  join -1 2 -2 2 <(echo "$1") <(echo "$2") | awk '$2 != $3' | wc -l
}
# The start said one line alone: that it made anew once as many files as
# it did.
anew_once() {  # BEFORE AFTER
  local count
  count=$(anew_count "$1" "$2")
  [ "$(cat "$root/out/run.log")" = "run: made $count files of $data anew once, as a folder an earlier version of the \
program used: no reader of that time keeps any of them" ] ||
    fail "$attempt: the start did not say in one line that it made the $count files anew once: $(cat "$root/out/run.log")"
}
# A process of the learner's (sleep) holding FILE by the REDIRECTION (>>
# or <), bounded until its descriptor shows it; its id into mine.
mine_hold() {  # FILE REDIRECTION
  setpriv --reuid=$learner --regid=$learner --clear-groups bash -c 'exec 3'"$2"'"$1" && exec sleep 600' learner "$1" &
  mine=$!
  pids+=("$mine")
  for _ in $(seq 1 300); do
    [ "$(readlink "/proc/$mine/fd/3" 2>/dev/null)" = "$1" ] && [ "$(cat "/proc/$mine/comm")" = sleep ] && return 0
    sleep 0.1
  done
  fail "$attempt: the learner's process did not hold $1 within 30 s"
}
# A process of the learner's writing FILE through a shared mapping (its
# descriptor closed), bounded until it says it holds it; its id into mine.
mine_map() {  # FILE
  local feed
  [ -p "$root/out/mine.in" ] || mkfifo -m 600 "$root/out/mine.in"
  exec {feed}<>"$root/out/mine.in"
  setpriv --reuid=$learner --regid=$learner --clear-groups "$kept_hold" map-write "$1" <&$feed >"$root/out/mine.out" &
  mine=$!
  pids+=("$mine")
  exec {feed}>&-
  for _ in $(seq 1 300); do
    [ "$(cat "$root/out/mine.out")" != held ] || return 0
    sleep 0.1
  done
  fail "$attempt: the learner's process did not map $1 within 30 s: $(cat "$root/out/mine.out")"
}

# The run went on and started the learner's Qiv once.
went_on() {
  [ "$status" = 0 ] || fail "$attempt: the start ended with $status: $(cat "$root/out/run.log")"
  starts_check "$data" 1
}
mark_made() {
  [ -f "$data/.made-whole" ] && [ ! -s "$data/.made-whole" ] && [ "$(stat -c '%a %u' "$data/.made-whole")" = "600 $learner" ] ||
    fail "$attempt: the start made no mark .made-whole (empty, 600, the learner's)"
}
# The other's holds (kept_hold's words and files) on an earlier version's
# folder, which the learner narrows by hand; a start and a study: no hold
# reads a change, the start says it made its files anew once, the mark is
# made. Its files before the start into before.
old_start() {  # WORD FILE...
  local baseline
  hold_start "$@"
  hold_look
  baseline=$looked
  as_learner chmod -R go-rwx "$data"
  before=$(inodes)
  run
  went_on
  study
  hold_same "$baseline"
  anew_once "$before" "$(inodes)"
  mark_made
}

attempt="an earlier version's 755/644 folder whose every file the other holds for reading, after chmod -R go-rwx"
old_folder old-read
mapfile -t held_files < <(cd "$data" && find "$PWD" -type f | sort)
old_start read "${held_files[@]}"
for lock in .run.lock Qiv.lock; do
  grep -qx "$(grep " $lock\$" <<<"$before")" <<<"$(inodes)" || fail "$attempt: $lock was made anew"
done
hold_end

# The same folder, this version's now (its mark made), opened to others
# by the learner and narrowed by hand again: the other holds every file
# for reading but Temp/zzv00001.txt, mapped shared (its descriptor closed),
# and User/QivUse00.dat, by an O_PATH descriptor; a process of the
# learner's holds Module/Vub.cfg for writing, another Sentence/Daily01.vub
# for reading.
attempt="a folder of this version the other held files of before chmod -R go-rwx"
as_learner chmod -R go+rX "$data"
mapfile -t held_files < <(cd "$data" && find "$PWD" -type f ! -name zzv00001.txt ! -name QivUse00.dat | sort)
hold_start read "${held_files[@]}" map "$data/Temp/zzv00001.txt" path "$data/User/QivUse00.dat"
hold_look
read_before=$looked
mine_hold "$data/Module/Vub.cfg" '>>'
writer=$mine
mine_hold "$data/Sentence/Daily01.vub" '<'
reader=$mine
as_learner chmod -R go-rwx "$data"
held_at=$(inodes)
vub_look() {
  echo "$(stat -c '%i %a %s %Y' "$data/Module/Vub.cfg") $(sha1sum <"$data/Module/Vub.cfg")"
}
vub=$(vub_look)
# A start refused by the learner's process PID, which holds Module/Vub.cfg
# for writing, the file as it was; then that process ended.
writer_refuses() {  # PID
  run
  refused "$data/Module/Vub.cfg is open for writing in process $1 ($(cat "/proc/$1/comm")), one of yours: close it there, \
then start again"
  [ "$(vub_look)" = "$vub" ] || fail "$attempt: the refused start changed Module/Vub.cfg, which the learner's process holds"
  starts_check "$data" 0
  kill "$1"
  wait "$1" 2>/dev/null || true
}
writer_refuses "$writer"
attempt="a folder of this version the other held files of, a process of the learner's writing through a mapping"
mine_map "$data/Module/Vub.cfg"
writer_refuses "$mine"
attempt="a folder of this version the other held files of, the learner's writers ended"
before=$(inodes)
run
went_on
after=$(inodes)
study
hold_same "$read_before"
# Every file held but the locks made anew by now, the one held by a path
# alone not; the line counts those of this start.
while read -r inode name; do
  now=$(grep " $name\$" <<<"$after" | cut -d' ' -f1)
  case $name in
    .run.lock | Qiv.lock | User/QivUse00.dat) [ "$now" = "$inode" ] || fail "$attempt: $name was made anew" ;;
    *) [ -z "$now" ] || [ "$now" != "$inode" ] || fail "$attempt: $name, which others held, is the file they hold" ;;
  esac
done <<<"$held_at"
count=$(anew_count "$before" "$after")
first=$(sed -n 's/^run: made [0-9]* files* of .* anew, as .* held \(it\|them\) open (\(the first \)\?\(.*\))$/\3/p' "$root/out/run.log")
said="run: made $count files of $data anew, as other processes held them open (the first $first)"
[ "$count" != 1 ] || said="run: made 1 file of $data anew, as another process held it open ($first)"
[ "$(cat "$root/out/run.log")" = "$said" ] && [ -n "$first" ] && grep -q " ${first#"$data"/}\$" <<<"$before" ||
  fail "$attempt: the start did not say in one line that it made the $count files others held anew: $(cat "$root/out/run.log")"
kill "$reader"
wait "$reader" 2>/dev/null || true
hold_end

# ---- the other's pipe of the personal file's first pages ----
attempt="an earlier version's folder narrowed by hand, the other's pipe of the personal file's first pages"
old_folder old-splice
old_start splice "$data/User/QivUse00.dat"
attempt="the second start in a folder made whole once"
before=$(inodes)
run
went_on
[ ! -s "$root/out/run.log" ] || fail "$attempt said: $(cat "$root/out/run.log")"
[ "$(inodes)" = "$before" ] || fail "$attempt made files anew: $(diff <(echo "$before") <(inodes))"
hold_end
echo "learner_attack_test: passed (another user's entries, refused in the order ${refusals[*]}; links and locks;" \
  "kept descriptors, mappings and pipes reach nothing; the build's Qiv ran in 40 of 40 tries)"
