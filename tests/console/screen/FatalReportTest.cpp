#include "console/Console.h"
#include "console/ConsoleError.h"
#include "tests/console/screen/ScreenFixture.h"
#include "tests/fakes/ManualTime.h"
#include "tests/fakes/ManualToneClock.h"
#include "tests/fakes/ScriptedKeys.h"

namespace korv::testing {
namespace {

class FatalReportTest : public ScreenTest {
 protected:
  ManualTime time;
  ScriptedKeys keys{time};
  ManualToneClock clock{time};
  RecordingSpeaker speaker{clock};
  Keyboard keyboard{screen, keys};
  ToneGenerator tones{clock, speaker};
  Delay delay{keyboard, keys};
  Console console{screen, keyboard, tones, delay};

  // A key that comes after the report has thrown away the keys typed before it.
  void keyAfterTheReport() { keys.typeAt(std::chrono::seconds(1), ScriptedKeys::character('k')); }

  // The report's first line as it reads across the rows from `row`.
  std::string reportFrom(int row, std::size_t length) const {
    std::string text;
    for (; text.size() < length; ++row) text += textAt(row, 1, screen.width());
    return text.substr(0, length);
  }
};

const std::string kReport = "Illegal function call in module KORVELLA at address placeCursor";

// The report starts on a new row: the message, " in ", "module ", the 8-character module name,
// " at address " and the failing operation.
TEST_F(FatalReportTest, ReportLineStartsOnANewRow) {
  keyAfterTheReport();
  screen.printText("abc", false);
  reportFatalError(console, illegalFunctionCall("placeCursor"));
  EXPECT_EQ(textAt(1, 1, 4), "abc ");
  EXPECT_EQ(reportFrom(2, kReport.size()), kReport);
}

TEST_F(FatalReportTest, AtColumn1TheReportTakesThatRow) {
  keyAfterTheReport();
  screen.printText("abc", true);
  reportFatalError(console, illegalFunctionCall("placeCursor"));
  EXPECT_EQ(reportFrom(2, kReport.size()), kReport);
}

// A misuse inside the program ends it through the report with status 0 and the display restored.
TEST_F(FatalReportTest, MisuseEndsTheProgramThroughTheReport) {
  keyAfterTheReport();
  const int status = runOnConsole(console, [&] {
    screen.printText("play", true);
    screen.placeCursor(26);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(reportFrom(2, kReport.size()), kReport);
  EXPECT_TRUE(display.cursor().visible);
  EXPECT_TRUE(display.mirrors(screen));
}

}  // namespace
}  // namespace korv::testing
