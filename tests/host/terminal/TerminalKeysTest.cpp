// The terminal key source's rules that hold without a terminal: its keys against the times of the
// reads (the Esc timeout across reads, the limit of waiting keys), and the order in which it acts
// on what signals asked for.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "console/TypeAhead.h"
#include "host/terminal/SignalResponse.h"
#include "host/terminal/TimedKeyDecoder.h"

namespace korv::terminal {
namespace {

using std::chrono::milliseconds;

KeyPress ch(int code) {
  return {KeyPress::Kind::Character, static_cast<std::uint8_t>(code), kNoModifier};
}
const KeyPress kEsc = ch(27);
const KeyPress kUp{KeyPress::Kind::Extended, 72, kNoModifier};
const KeyPress kCapitalA{KeyPress::Kind::Letter, 'A', kShift};

// The terminal's bytes decoded into the keyboard's type-ahead queue, as the key source reads them.
class TypeAheadReads {
 public:
  std::vector<InputEvent> feed(std::string_view bytes, Instant now) {
    return pushKeys(decoder_.feed(bytes, now), &queue_);
  }
  void expire(Instant now) { pushKeys(decoder_.expire(now), &queue_); }
  std::optional<Instant> wakeBy(std::optional<Instant> until) const {
    return decoder_.wakeBy(until);
  }
  std::optional<KeyPress> take() { return queue_.take(); }

 private:
  TimedKeyDecoder decoder_;
  korv::TypeAhead queue_;
};

std::vector<KeyPress> takeAll(TypeAheadReads& typeAhead) {
  std::vector<KeyPress> keys;
  while (const auto key = typeAhead.take()) keys.push_back(*key);
  return keys;
}

// A read of bytes at a moment, or a wait for input ending at one.
struct Read {
  milliseconds at;
  std::string bytes;
};
struct WaitEnds {
  milliseconds at;
};
using Step = std::variant<Read, WaitEnds>;

// An Esc and the rest of its sequence are one key while each read that continues it comes within
// the timeout of the read before; once a wait has ended past that, the Esc is a key of its own.
TEST(TypeAhead, EscapeTimeoutAcrossReads) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<KeyPress> keys;
  };
  const Case cases[] = {
      {"the rest just within the timeout",
       {Read{milliseconds(0), "\x1b"}, WaitEnds{milliseconds(59)}, Read{milliseconds(59), "[A"}},
       {kUp}},
      {"every read gives the sequence the timeout again",
       {Read{milliseconds(0), "\x1b"}, Read{milliseconds(50), "["}, WaitEnds{milliseconds(100)},
        Read{milliseconds(100), "A"}},
       {kUp}},
      {"the rest after the timeout",
       {Read{milliseconds(0), "\x1b"}, WaitEnds{milliseconds(60)}, Read{milliseconds(61), "[A"}},
       {kEsc, ch('['), kCapitalA}},
      {"a second Esc ends the first at once",
       {Read{milliseconds(0), "\x1b"}, Read{milliseconds(10), "\x1b[A"}},
       {kEsc, kUp}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TypeAheadReads typeAhead;
    for (const Step& step : c.steps) {
      if (const Read* read = std::get_if<Read>(&step)) {
        typeAhead.feed(read->bytes, read->at);
      } else {
        typeAhead.expire(std::get<WaitEnds>(step).at);
      }
    }
    typeAhead.expire(milliseconds(1000));
    EXPECT_EQ(takeAll(typeAhead), c.keys);
  }
}

// A wait for input ends by the moment the sequence under way must be ended, or earlier when its
// caller's deadline comes first; with nothing under way only the caller's deadline counts.
TEST(TypeAhead, WaitEndsByTheEscapeDeadline) {
  TypeAheadReads typeAhead;
  EXPECT_EQ(typeAhead.wakeBy(std::nullopt), std::nullopt);
  EXPECT_EQ(typeAhead.wakeBy(milliseconds(5)), milliseconds(5));
  typeAhead.feed("\x1b", milliseconds(0));
  EXPECT_EQ(typeAhead.wakeBy(std::nullopt), milliseconds(60));
  EXPECT_EQ(typeAhead.wakeBy(milliseconds(10)), milliseconds(10));
  EXPECT_EQ(typeAhead.wakeBy(milliseconds(500)), milliseconds(60));
  typeAhead.feed("[", milliseconds(50));
  EXPECT_EQ(typeAhead.wakeBy(std::nullopt), milliseconds(110));
  typeAhead.feed("A", milliseconds(70));
  EXPECT_EQ(typeAhead.wakeBy(std::nullopt), std::nullopt);
}

// Keys beyond the limit are lost, the first ones kept in order; a key taken makes room for one.
TEST(TypeAhead, KeepsTheFirstKeysUpToItsLimit) {
  TypeAheadReads typeAhead;
  typeAhead.feed(std::string(korv::TypeAhead::kLimit - 1, '1') + "23", milliseconds(0));
  EXPECT_EQ(typeAhead.take(), ch('1'));
  typeAhead.feed("45", milliseconds(0));
  const std::vector<KeyPress> keys = takeAll(typeAhead);
  ASSERT_EQ(keys.size(), korv::TypeAhead::kLimit);
  EXPECT_EQ(keys[keys.size() - 2], ch('2'));
  EXPECT_EQ(keys.back(), ch('4'));
}

// The terminal's answers to the program's questions are handed back, never typed.
TEST(TypeAhead, AnswersAreNotKeys) {
  TypeAheadReads typeAhead;
  const std::vector<InputEvent> answers = typeAhead.feed("1\x1b[?1u2", milliseconds(0));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].type, InputEvent::Type::KittyFlags);
  EXPECT_EQ(takeAll(typeAhead), (std::vector<KeyPress>{ch('1'), ch('2')}));
}

struct Ended {};

// What the key source was asked to do, in order.
class RecordingResponder : public SignalResponder {
 public:
  explicit RecordingResponder(SignalRequests meanwhile) : meanwhile_(meanwhile) {}
  void endProgram() override {
    steps.push_back("end");
    throw Ended{};
  }
  SignalRequests suspend() override {
    steps.push_back("suspend");
    return meanwhile_;
  }
  void takeTerminalAgain() override { steps.push_back("take the terminal again"); }
  void layOutAgain() override { steps.push_back("lay out again"); }
  std::vector<std::string> steps;

 private:
  SignalRequests meanwhile_;
};

// A stop ends the program before anything else; a suspension gives the terminal back and, once
// continued, takes it again unless a stop came meanwhile; taking the terminal again lays the
// screen out again too, once.
TEST(SignalResponse, ActsOnRequestsInOrder) {
  struct Case {
    const char* what;
    SignalRequests requests;
    SignalRequests meanwhile;
    std::vector<std::string> steps;
  };
  const SignalRequests none;
  const Case cases[] = {
      {"nothing", none, none, {}},
      {"resize", {.resize = true}, none, {"lay out again"}},
      {"resume", {.resume = true}, none, {"take the terminal again", "lay out again"}},
      {"resume and resize",
       {.resume = true, .resize = true},
       none,
       {"take the terminal again", "lay out again"}},
      {"suspend", {.suspend = true}, none, {"suspend", "take the terminal again", "lay out again"}},
      {"suspend, a resize meanwhile",
       {.suspend = true},
       {.resize = true},
       {"suspend", "take the terminal again", "lay out again"}},
      {"suspend, a stop meanwhile", {.suspend = true}, {.stop = true}, {"suspend", "end"}},
      {"stop with everything else",
       {.stop = true, .suspend = true, .resume = true, .resize = true},
       none,
       {"end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingResponder responder(c.meanwhile);
    try {
      respondTo(c.requests, responder);
    } catch (const Ended&) {
    }
    EXPECT_EQ(responder.steps, c.steps);
  }
}

}  // namespace
}  // namespace korv::terminal
