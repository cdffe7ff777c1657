# Shared by the real-window tests (sourced): the tools they need, an Xvfb
# display of their own, commands that cannot hang, and a clean end.
#
#   e2e_tools_need NAME           ends the test when Xvfb or ImageMagick is missing
#   e2e_display_start LOG         starts Xvfb on a free display, sets DISPLAY and xvfb_pid
#   e2e_bounded SECONDS CMD...    runs CMD, ended (and failed) after SECONDS
#   e2e_cleanup_add CMD           a clean-up step run whenever the test ends

# ImageMagick's threads spin on a loaded machine (a whole test suite running
# beside the test): one thread each is faster there and as fast elsewhere.
export MAGICK_THREAD_LIMIT=1

e2e_tools_need() {
  local tool
  for tool in Xvfb import convert compare timeout; do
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
# The number file lies beside the log, in the build tree.
e2e_display_start() {
  local log=$1 number_file="$1.display" display="" n
  rm -f "$number_file"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >"$log" 2>&1 &
  xvfb_pid=$!
  for n in $(seq 1 150); do
    display=$(tr -dc 0-9 <"$number_file" 2>/dev/null || true)
    [ -n "$display" ] && grep -q $'\n' "$number_file" && break
    display=""
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$number_file"
  if [ -z "$display" ]; then
    echo "e2e: Xvfb gave no display within 15 s; its output:"
    cat "$log"
    return 1
  fi
  export DISPLAY=":$display"
}

# Clean-up steps, run in reverse order at any end of the test: success,
# failure, or being stopped (a time-out of the test runner sends TERM).
e2e_cleanup_steps=()
e2e_cleanup_add() { e2e_cleanup_steps+=("$1"); }
e2e_cleanup_run() {
  local i
  for ((i = ${#e2e_cleanup_steps[@]} - 1; i >= 0; i--)); do eval "${e2e_cleanup_steps[$i]}" || true; done
  e2e_cleanup_steps=()
}
trap e2e_cleanup_run EXIT
trap 'echo "e2e: stopped from outside"; exit 1' TERM INT HUP
