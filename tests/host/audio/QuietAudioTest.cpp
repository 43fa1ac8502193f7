#include <gtest/gtest.h>

#include <string>

#include "host/audio/OpenSpeaker.h"
#include "host/audio/SdlSpeaker.h"

namespace korv::testing {
namespace {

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
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    SdlSpeaker::open(device).reset();
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
  }
  ::testing::internal::CaptureStderr();
  openSpeaker().reset();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace korv::testing
