/*
 * Only the front of the script is ever considered, so a key held back also holds back those behind
 * it. lookForKeys counts polls down, tests the condition and hands over the key, while waitForKey
 * moves time on or returns for another poll. Both throw ScriptEnded after too many fruitless
 * calls, so a stuck run ends.
 */
#include "tests/fakes/ScriptedKeys.h"

namespace korv::testing {

ScriptedKeys& ScriptedKeys::type(KeyPress key) {
  script_.push_back({key, 0, std::nullopt, nullptr});
  return *this;
}

ScriptedKeys& ScriptedKeys::type(char c) {
  return type(character(static_cast<std::uint8_t>(c)));
}

ScriptedKeys& ScriptedKeys::typeText(const std::string& text) {
  for (char c : text) type(c);
  return *this;
}

ScriptedKeys& ScriptedKeys::typeExtended(std::uint8_t scanCode) {
  return type(extended(scanCode));
}

ScriptedKeys& ScriptedKeys::typeAfterPolls(int polls, KeyPress key) {
  script_.push_back({key, polls, std::nullopt, nullptr});
  return *this;
}

ScriptedKeys& ScriptedKeys::typeAt(Instant when, KeyPress key) {
  script_.push_back({key, 0, when, nullptr});
  return *this;
}

ScriptedKeys& ScriptedKeys::typeWhen(std::function<bool()> ready, KeyPress key) {
  script_.push_back({key, 0, std::nullopt, std::move(ready)});
  return *this;
}

// A condition counts as unmet until lookForKeys clears it; a time is met from that very instant
// on.
bool ScriptedKeys::frontTyped() const {
  if (script_.empty()) return false;
  const Scripted& front = script_.front();
  return front.pollsLeft <= 0 && (!front.at || *front.at <= time_.now()) && !front.ready;
}

bool ScriptedKeys::lookForKeys() {
  ++polls_;
  // Far more polls than any scripted game makes between two keys.
  constexpr long kMostPollsWithoutKey = 5000000;
  if (++pollsSinceKey_ > kMostPollsWithoutKey) throw ScriptEnded();
  if (script_.empty()) return true;
  if (script_.front().ready && script_.front().ready()) script_.front().ready = nullptr;
  if (frontTyped()) {
    if (queue_ != nullptr) queue_->push(script_.front().key);
    script_.pop_front();
    idleWaits_ = 0;
    pollsSinceKey_ = 0;
    return true;
  }
  // With 2 polls to pass, the first two looks count down to 0 and the third hands the key over.
  if (script_.front().pollsLeft > 0) --script_.front().pollsLeft;
  return true;
}

void ScriptedKeys::waitForKey(std::optional<Instant> deadline) {
  if (frontTyped()) return;
  // A key held back by polls or by a condition comes only by polling again: let the caller poll,
  // but not for ever.
  constexpr long kMostIdleWaits = 1000000;
  const bool comesByPolling =
      !script_.empty() && (script_.front().pollsLeft > 0 || script_.front().ready);
  if (comesByPolling && !deadline) {
    if (++idleWaits_ > kMostIdleWaits) throw ScriptEnded();
    return;
  }
  idleWaits_ = 0;
  std::optional<Instant> until = deadline;
  if (!script_.empty() && script_.front().pollsLeft <= 0 && script_.front().at) {
    // The earlier moment wins: with a deadline of 10 and a key at 7, time stops at 7.
    if (!until || *script_.front().at < *until) until = script_.front().at;
  }
  // Reached with an empty script and no deadline: nothing could end the wait.
  if (!until) throw ScriptEnded();
  time_.advanceTo(*until);
}

void ScriptedKeys::sleepUntil(Instant deadline) {
  time_.advanceTo(deadline);
}

// Stops at the first key still held back; those behind it stay, even ones with nothing holding
// them.
void ScriptedKeys::discardKeys() {
  ++discards_;
  while (frontTyped()) script_.pop_front();
}

}  // namespace korv::testing
