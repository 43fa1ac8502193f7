# The window's picture at every size it is given, and the pointer. Every case_NAME function is one
# test (run.sh).

# The title screen whole: every cell of its first and last rows and of its text exactly the font's
# glyph where the window's own size lays the picture out (the reader computes that layout from the
# size the X server reports, not the size the game asked for).
picture_whole() {
  local blank="                                        "
  wx_shows 1 1 3 0 "$blank" && wx_shows 8 12 3 0 "KORVELLANDRIX!" &&
    wx_shows 11 1 3 0 "ENTER SPEED (0-SPEED FREAK" &&
    wx_shows 12 1 3 0 "1000-COFFEE BREAK TIME) ?" && wx_shows 25 1 3 0 "$blank"
}

wait_for_picture_whole() {
  local deadline=$((SECONDS + 10))
  until picture_whole; do
    [ "$SECONDS" -lt "$deadline" ] || wx_fail "the picture is not whole at $("$KORV_XSCREEN" size)"
    sleep 0.02
  done
}

# Alt+Enter twice: full screen covers the 1280 x 1024 desktop at the largest scale that fits (4),
# then the window comes back to its own 1056 x 792 (scale 3); the whole picture shows each time.
full_screen_there_and_back() {
  wx_start_game --window
  wx_wait_for 8 12 3 0 "KORVELLANDRIX!"
  wx_wait_for_size 1056 792
  wait_for_picture_whole
  wx_key alt+Return
  wx_wait_for_size 1280 1024
  wait_for_picture_whole
  wx_key alt+Return
  wx_wait_for_size 1056 792
  wait_for_picture_whole
  "$KORV_XSCREEN" close
  wx_wait_exit 2
  wx_expect_status 0
}

# Without a window manager nothing answers a request for full screen: the game covers the desktop
# with its window itself.
case_full_screen_without_a_window_manager() {
  full_screen_there_and_back
}

# Under a window manager that puts windows in full screen, the game asks it to.
case_full_screen_under_openbox() {
  wx_start_window_manager
  full_screen_there_and_back
}

# A click on the picture releases the aiming ball as the space bar does: on row 20, a strike.
case_click_releases_the_ball() {
  wx_start_game --window
  wx_answer_setup 300 al
  wx_wait_for 20 1 0 2 "O"
  xdotool mousemove --window "$WX_WINDOW" 500 400 click 1
  wx_wait_for 3 10 2 0 "X"
  wx_shows 12 11 2 0 " 10" || wx_fail "the total after a strike is not 10 yet"
  "$KORV_XSCREEN" close
  wx_wait_exit 2
  wx_expect_status 0
}
