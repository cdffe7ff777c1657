#!/usr/bin/env bash
# What the launcher (qiv_launch) asks of the system, traced by strace
# during a full set-up and start with a stand-in for Qiv: a first run
# without a display (the folder made and filled, the launcher's own X
# server and its key) and a second on the test's own display. Only the
# launcher's own code is judged: its process, and each child it forks
# until that child's exec (the program, Xvfb and what they start may take
# names relative to the working folder the launcher set):
#   - no call names an absolute path inside the data folder, nor a
#     relative one but through a descriptor (an *at call on a folder's
#     descriptor, never AT_FDCWD or a call without a descriptor); the
#     names given to Xvfb and the program (arguments, environment) hold
#     none either;
#   - the program is started by execveat of a descriptor ("",
#     AT_EMPTY_PATH), once a run;
#   - the X server's key (.run.xauth) is written by the launcher through
#     the folder's descriptor, mode 600, and no xauth runs.
#
#   learner_strace_test.sh LAUNCHER STAND_IN
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/scratch_tree.sh"
launch=$1 stand_in=$2
fail() {
  echo "learner_strace_test: $*"
  exit 1
}
command -v strace >/dev/null || fail "strace is missing (scripts/setup.sh installs it)"
if ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "learner_strace_test: skipped: strace may not trace a process here (ptrace refused)"
  exit 77
fi
scratch_root_make /tmp qsr
unset QIV_OLD_SHORT_DIR QIV_RUN_SETUP_ONLY QIV_PROGRAM_FOLDER DISPLAY
export HOME=$root/home XDG_DATA_HOME=$root/share QIV_TEST_LOG=$root/qiv.log QIV_TEST_END=1
mkdir "$HOME"
data=$XDG_DATA_HOME/orvanta
tree=$root/b
scratch_tree_stand_in "$tree" "$stand_in"

# The calls of the launcher's own code in TRACE (strace -f of the
# launcher), one a line, without the process: its process's after its own
# start, and each child's it forks until the child's exec. A child whose
# exec strace shows as unfinished ends at the line that resumes it.
own_calls() {  # TRACE
  awk '
    # The first pass: who forked whom, and whether before its own exec.
    NR == FNR {
      if (FNR == 1) main = $1
      if ($0 ~ /(clone3?|v?fork)\(|<\.\.\. (clone3?|v?fork) resumed>/ && $NF ~ /^[0-9]+$/ && !cut1[$1]) parent[$NF] = $1
      if (FNR > 1 && $0 ~ /(execve|execveat)\(.*\) += 0$|<\.\.\. execve(at)? resumed>.* = 0$/) cut1[$1] = 1
      next
    }
    FNR == 1 { own[main] = 1 }
    {
      pid = $1
      if (!(pid in own)) own[pid] = (pid in parent) && own[parent[pid]]
      if (!own[pid] || cut[pid]) next
      line = $0
      sub(/^[0-9]+ +/, "", line)
      if (FNR > 1) print line
      if (FNR > 1 && $0 ~ /(execve|execveat)\(.*\) += 0$|<\.\.\. execve(at)? resumed>.* = 0$/) cut[pid] = 1
    }
  ' "$1" "$1"
}
# A full run traced into TRACE, judged; AUTH when the launcher's own X
# server runs.
traced_run() {  # WHAT TRACE [auth]
  local what=$1 trace=$2 started status=0
  # LeakSanitizer cannot run under ptrace: a sanitizer build's launcher is
  # traced without it (no other build reads the variable).
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq -s 65536 -v -o "$trace" \
    -e trace=%file,execveat,execve,rename,renameat,renameat2,mkdir,mkdirat,clone,clone3,fork,vfork,fchdir \
    "$launch" "$tree" >"$root/run.log" 2>&1 || status=$?
  [ "$status" = 0 ] || fail "$what: the run ended with $status: $(cat "$root/run.log")"
  grep -q '^runs ' "$QIV_TEST_LOG" || fail "$what: the program did not start: $(cat "$root/run.log")"
  : >"$QIV_TEST_LOG"
  own_calls "$trace" | grep -v '^--- \|^+++ ' >"$root/calls"
  ! grep -F -e "$data/" -e "$data\"" "$root/calls" >"$root/bad" ||
    fail "$what: the launcher named a path inside $data: $(head -3 "$root/bad")"
  ! grep -E '(^|[^a-z0-9_])(open|creat|stat|lstat|access|mkdir|rmdir|rename|unlink|link|symlink|readlink|chmod|chown|lchown|truncate|utimes?|chdir|execve)\("[^/"]|\(AT_FDCWD, "[^/"]' \
    "$root/calls" >"$root/bad" || fail "$what: the launcher named a file relative to no descriptor: $(head -3 "$root/bad")"
  started=$(grep -cE '^execveat\([0-9]+, "", \["Qiv"\], .*AT_EMPTY_PATH' "$root/calls" || true)
  [ "$started" = 1 ] || fail "$what: the program was started $started times by execveat of a descriptor: $(grep -E 'exec' "$root/calls" | head -3)"
  ! grep -E '^execve\(' "$root/calls" | grep -q 'Qiv' || fail "$what: the program was started by a name: $(grep -E '^execve\(' "$root/calls")"
  if [ "${3:-}" = auth ]; then
    # A working copy through the folder's descriptor (unnamed, else of the
    # launcher's own name), renamed over the key.
    grep -qE '^openat\([0-9]+, "(\.|\.run\.copy-[0-9a-f]{16})", O_WRONLY\|[^)]*(O_TMPFILE|O_CREAT)[^)]*, 0600\)' "$root/calls" &&
      grep -qE '^renameat2?\([0-9]+, "\.run\.copy-[0-9a-f]{16}", [0-9]+, "\.run\.xauth"' "$root/calls" ||
      fail "$what: the launcher did not write the X server's key through the folder's descriptor, mode 600"
    ! grep -qE 'execve\("[^"]*/xauth"' "$trace" || fail "$what: xauth ran"
    [ ! -e "$data/.run.xauth" ] || fail "$what: the run left its X server's key"
  fi
}

traced_run "the first run without a display" "$root/bare.trace" auth

coproc display { exec Xvfb -displayfd 1 -screen 0 640x480x24 -nolisten tcp 2>/dev/null; }
pids+=("$display_PID")
number=
read -r -t 15 number <&"${display[0]}" || true
[[ $number =~ ^[0-9]+$ ]] || fail "Xvfb gave no display"
DISPLAY=:$number traced_run "a run on a display" "$root/display.trace"
echo "learner_strace_test: passed (the launcher's own calls through descriptors, the program by execveat)"
