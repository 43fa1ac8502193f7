# End-to-end cases of the terminal host, on the probe program (KORV_PROBE). Each case_NAME
# function is one test.

probe_start() {
  e2e_start "$1" "$2" "$KORV_PROBE"
  e2e_wait_for_grid 1 1 "PROBE READY"
}

# Keys arrive as PC keys, Ctrl+C and Ctrl+Z included (no signals from keys).
case_keys_arrive_as_pc_keys() {
  probe_start 80 25
  e2e_type "a"
  e2e_wait_for_grid 3 1 "KEY 0: L 65 0"
  e2e_keys C-c
  e2e_wait_for_grid 4 1 "KEY 1: C 3 0"
  e2e_keys C-z
  e2e_wait_for_grid 5 1 "KEY 2: C 26 0"
  e2e_keys Home End F1 F12 C-Left BSpace Enter Escape
  e2e_wait_for_grid 6 1 "KEY 3: E 71 0"
  e2e_wait_for_grid 7 1 "KEY 4: E 79 0"
  e2e_wait_for_grid 8 1 "KEY 5: E 59 0"
  e2e_wait_for_grid 9 1 "KEY 6: E 134 0"
  e2e_wait_for_grid 10 1 "KEY 7: E 115 0"
  e2e_wait_for_grid 11 1 "KEY 8: C 8 0"
  e2e_wait_for_grid 12 1 "KEY 9: C 13 0"
  e2e_wait_for_grid 13 1 "KEY 10: C 27 0"
  e2e_keys M-x
  e2e_wait_for_grid 14 1 "KEY 11: L 88 4"
  e2e_type "Q"
  e2e_expect_end 0
}

# The grid's place at each of the fixed sizes: two columns a cell at 80, one at 40, and a
# terminal of 24 rows showing rows 1 to 24.
case_layout_at_each_size() {
  local size
  for size in "80 25" "40 25" "80 24"; do
    probe_start $size
    e2e_expect_grid 1 1 "PROBE READY"
    if [ "${size%% *}" = 80 ]; then
      e2e_screen | sed -n 1p | grep -qF "P R O B E   R E A D Y" || e2e_fail "cells not two columns wide"
    fi
    e2e_type "Q"
    e2e_expect_end 0
    e2e_tmux kill-server
  done
}

# Waiting for a key costs no CPU.
case_waiting_costs_no_cpu() {
  probe_start 80 25
  e2e_expect_idle 2
  e2e_type "Q"
  e2e_expect_end 0
}

# A stop signal from outside gives the terminal back, then ends the program by that signal: the
# shell sees 128 + its number.
case_stop_signals_restore_and_end_by_the_signal() {
  local signal
  for signal in TERM:143 HUP:129 INT:130 QUIT:131; do
    probe_start 80 25
    kill "-${signal%:*}" "$(e2e_pid)"
    e2e_expect_end "${signal#*:}"
    e2e_tmux kill-server
  done
}

# A stop signal during a sleep without keys ends the program as well.
case_sigterm_while_sleeping_restores() {
  probe_start 80 25
  e2e_type "W"
  e2e_wait_for_grid 3 1 "KEY 0: L 87 1"
  kill -TERM "$(e2e_pid)"
  e2e_expect_killed_by TERM
}

# A crash restores the terminal and still dies of its signal.
case_crash_restores_and_dies_of_the_signal() {
  probe_start 80 25
  e2e_type "#"
  e2e_expect_end 139
}

# An exception nobody catches restores the terminal before the abort.
case_terminate_restores() {
  probe_start 80 25
  e2e_type "!"
  e2e_expect_end 134
}

# Suspended from outside, the program gives the terminal back; continued, it takes it again
# and paints everything.
case_suspend_and_continue() {
  probe_start 80 25
  kill -TSTP "$(e2e_pid)"
  e2e_expect_terminal_given_back
  e2e_resume
  e2e_wait_for_grid 1 1 "PROBE READY"
  e2e_type "a"
  e2e_wait_for_grid 3 1 "KEY 0: L 65 0"
  e2e_type "Q"
  e2e_expect_end 0
}

# Input the program has not read when it ends is thrown away, not left to the shell: keys typed
# while it is stopped, then a TERM, then the continue.
case_unread_input_is_discarded() {
  E2E_JOB_CONTROL=off probe_start 80 25
  kill -STOP "$(e2e_pid)"
  e2e_wait_until "the program to stop" 5 e2e_process_stopped
  e2e_type "echo LEAKED"
  kill -TERM "$(e2e_pid)"
  kill -CONT "$(e2e_pid)"
  e2e_expect_killed_by TERM
}

# What libraries write to standard error while the game runs never reaches the screen.
case_standard_error_is_silenced() {
  probe_start 80 25
  e2e_type "E"
  e2e_wait_for_grid 3 1 "KEY 0: L 69 1"
  ! e2e_screen_has "NOISE" || e2e_fail "standard error reached the screen"
  e2e_type "Q"
  e2e_expect_end 0
}

# A resize lays the grid out again; too small a window shows a request while the program goes on.
case_resize_repaints() {
  probe_start 80 25
  e2e_tmux resize-window -t e2e -x 40 -y 25
  E2E_COLS=40
  e2e_wait_for_grid 1 1 "PROBE READY"
  e2e_tmux resize-window -t e2e -x 30 -y 20
  e2e_wait_for "Please make the window"
  e2e_type_and_wait_read "a"
  e2e_tmux resize-window -t e2e -x 80 -y 25
  E2E_COLS=80 E2E_ROWS=25
  e2e_wait_for_grid 3 1 "KEY 0: L 65 0"
  e2e_expect_grid 1 1 "PROBE READY"
  e2e_type "Q"
  e2e_expect_end 0
}

# The terminal hanging up ends the program at once, without a spinning CPU.
case_hangup_ends_the_program() {
  probe_start 80 25
  local pid
  pid="$(e2e_pid)"
  e2e_tmux kill-server
  e2e_expect_gone_within "$pid" 2
}
