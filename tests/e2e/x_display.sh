# e2e_start_display DIR SCREEN: a private Xvfb display of one screen SCREEN (WIDTHxHEIGHTxDEPTH),
# its pid in E2E_XVFB, its name in DISPLAY, its messages in DIR/xvfb.log. Source wait_until.sh
# first. Xvfb picks a free number itself (-displayfd) and writes it only once it takes clients,
# so parallel tests never share a number and the first client is never early.
#
# -noreset: by default an X server resets whenever its last client leaves, and drops the
# connections it has not yet set up while it does. A test's first poll of the display (xwininfo,
# xdotool) that comes and goes while the terminal is still connecting would then make the
# terminal fail with "Can't open display".
e2e_start_display() {
  local dir="$1" screen="$2"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" \
    2>"$dir/xvfb.log" &
  E2E_XVFB=$!
  e2e_wait_until "Xvfb to start" 30 test -s "$dir/display"
  export DISPLAY=":$(head -n 1 "$dir/display")"
}
