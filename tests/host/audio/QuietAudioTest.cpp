#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "host/audio/OpenSpeaker.h"
#include "host/audio/SdlSpeaker.h"

namespace korv::testing {
namespace {

// Everything written to one of the process's own descriptors (by any library, at any level)
// while it lives, kept in a temporary file.
class CapturedDescriptor {
 public:
  explicit CapturedDescriptor(int fd) : fd_(fd), file_(std::tmpfile()) {
    std::fflush(nullptr);
    saved_ = ::dup(fd_);
    ::dup2(::fileno(file_), fd_);
  }
  ~CapturedDescriptor() {
    restore();
    std::fclose(file_);
  }
  CapturedDescriptor(const CapturedDescriptor&) = delete;
  CapturedDescriptor& operator=(const CapturedDescriptor&) = delete;

  // Ends the capture and returns what was written.
  std::string taken() {
    restore();
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(nullptr);
    ::dup2(saved_, fd_);
    ::close(saved_);
    saved_ = -1;
  }

  int fd_;
  std::FILE* file_;
  int saved_ = -1;
};

// Opening audio writes nothing on stdout or stderr, whether a device opens or not: the terminal
// belongs to the screen. (Without SDL's and ALSA's output routed away, a missing card prints
// "ALSA lib ... cannot find card" and the disk driver a warning.)
TEST(QuietAudio, OpeningPrintsNothing) {
  const std::string disk = ::testing::TempDir() + "korv-quiet-audio.raw";
  const SdlDevice devices[] = {
      {nullptr, nullptr},      {"alsa", "hw:9,0"},     {"alsa", nullptr},
      {"pulseaudio", nullptr}, {"disk", disk.c_str()}, {"disk", "/nonexistent/korv.raw"},
  };
  for (const SdlDevice& device : devices) {
    SCOPED_TRACE(std::string(device.driver ? device.driver : "default") + " " +
                 (device.name ? device.name : ""));
    CapturedDescriptor out{STDOUT_FILENO};
    CapturedDescriptor err{STDERR_FILENO};
    SdlSpeaker::open(device).reset();
    EXPECT_EQ(err.taken(), "");
    EXPECT_EQ(out.taken(), "");
  }
  CapturedDescriptor err{STDERR_FILENO};
  openSpeaker().reset();
  EXPECT_EQ(err.taken(), "");
}

// The device's rests and wakings start and stop SDL's audio again and again: they print nothing
// either.
TEST(QuietAudio, RestingAndWakingPrintNothing) {
  const std::string disk = ::testing::TempDir() + "korv-quiet-audio-waking.raw";
  CapturedDescriptor out{STDOUT_FILENO};
  CapturedDescriptor err{STDERR_FILENO};
  {
    auto speaker = SdlSpeaker::open({"disk", disk.c_str()});
    ASSERT_NE(speaker, nullptr);
    for (int waking = 0; waking < 2; ++waking) {
      EXPECT_TRUE(speaker->waitUntilResting(std::chrono::seconds(2)));
      speaker->ring();
      EXPECT_TRUE(speaker->waitUntilRendered(std::chrono::seconds(2)));
    }
    EXPECT_EQ(speaker->wakings(), 2);
  }
  std::remove(disk.c_str());
  EXPECT_EQ(err.taken(), "");
  EXPECT_EQ(out.taken(), "");
}

}  // namespace
}  // namespace korv::testing
