# Shared by the real-window tests (sourced): the tools they need and an
# Xvfb display of their own.
#
#   e2e_tools_need NAME          ends the test when Xvfb or ImageMagick is missing
#   e2e_display_start LOG        starts Xvfb on a free display, sets DISPLAY and xvfb_pid

e2e_tools_need() {
  local tool
  for tool in Xvfb import convert compare; do
    command -v "$tool" >/dev/null || { echo "$1: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
  done
}

# A display number nobody holds, so parallel runs and a desktop's own
# display are left alone.
e2e_display_start() {
  local display="" n
  for n in $(seq 97 160); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
  done
  [ -n "$display" ] || { echo "e2e: no free display number"; exit 1; }
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$1" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$display"
}
