# e2e_wait_until WHAT SECONDS COMMAND [ARGS...]: waits up to SECONDS for COMMAND to succeed, or
# ends the test through the sourcing script's own e2e_fail, which says what was awaited.
e2e_wait_until() {
  local what="$1" seconds="$2"
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "timed out waiting for $what"
    sleep 0.05
  done
}
