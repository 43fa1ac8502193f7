# How the game in its window ends when its window or its display goes. Every case_NAME function is
# one test (run.sh).

# A window destroyed from outside (not asked to close) ends the game as a close does: status 0,
# and one line on standard error instead of Xlib's report of the requests that failed.
case_window_destroyed_from_outside() {
  wx_start_game --window
  wx_wait_for 8 12 3 0 "KORVELLANDRIX!"
  xdotool windowclose "$WX_WINDOW"
  wx_wait_exit 5
  wx_expect_status 0
  wx_one_error_line "window was destroyed" || wx_fail "not one line about the destroyed window"
}

# The display server gone under a running game: one line on standard error, status 1.
case_display_server_killed() {
  wx_start_game --window
  wx_wait_for 8 12 3 0 "KORVELLANDRIX!"
  kill "$E2E_XVFB"
  wait "$E2E_XVFB" || true
  E2E_XVFB=""
  wx_wait_exit 5
  wx_expect_status 1
  wx_one_error_line "lost its connection to the display $DISPLAY" ||
    wx_fail "not one line about the lost display"
}

# Asked for a window where no display is named or none answers, the game says so, with the
# variables as it saw them, and ends with status 1 before anything is drawn.
case_no_display_found() {
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$KORV_GAME" --window </dev/null 2>"$WX_DIR/err" || status=$?
  [ "$status" = 1 ] || wx_fail "status $status without a display"
  wx_one_error_line "found no display .*\(DISPLAY unset, WAYLAND_DISPLAY unset\)$" ||
    wx_fail "not one line saying that no display was found"
  # A display named that no server answers on: a socket path under the test's own directory.
  status=0
  env -u WAYLAND_DISPLAY DISPLAY="unix:$WX_DIR/none:0" "$KORV_GAME" --window </dev/null \
    2>"$WX_DIR/err" || status=$?
  [ "$status" = 1 ] || wx_fail "status $status with a display that does not answer"
  wx_one_error_line "found no display .*\(DISPLAY=unix:" ||
    wx_fail "not one line saying that the display did not answer"
}
