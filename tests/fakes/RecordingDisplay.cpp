/*
 * Each present is tallied from its damage, then compared with the copy kept from the present
 * before, so a change left unnamed fails the running test. The readers and mirrors() work from
 * that copy, not the live picture. A screen change that was never presented therefore shows up in
 * mirrors() as a difference.
 */
#include "tests/fakes/RecordingDisplay.h"

namespace korv::testing {

void RecordingDisplay::present(const ScreenPicture& picture) {
  // Only the address is kept, for unpresented() to read the damage later, so the picture must
  // outlive that use.
  picture_ = &picture;
  const Damage& damage = picture.damage();
  ++counts_.presents;
  if (damage.everything) ++counts_.newPictures;
  counts_.scrolls += damage.scrolls;
  counts_.bells += damage.bells;
  if (damage.cursor) ++counts_.cursorChanges;
  if (damage.border) ++counts_.borderChanges;
  for (const Damage::Span& span : damage.rows) {
    // Both ends of a span count: columns 3 to 5 add 3 cells.
    if (!span.empty()) counts_.changedCells += span.last - span.first + 1;
  }
  const std::string fault = shown_.take(picture);
  // The test runs on after this failure. On a fault take() has copied in the whole picture, so
  // later presents are not blamed for it.
  EXPECT_EQ(fault, "") << "a present did not name all it changed";
}

Text RecordingDisplay::rowText(int row) const {
  Text text;
  for (int col = 1; col <= width(); ++col) text += static_cast<char>(at(row, col).code);
  return text;
}

::testing::AssertionResult RecordingDisplay::mirrors(const TextScreen& screen) const {
  if (width() != screen.width()) {
    return ::testing::AssertionFailure() << "width " << width() << ", screen " << screen.width();
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= width(); ++col) {
      const Cell& shown = at(row, col);
      const Cell& held = screen.cell(row, col);
      if (shown != held) {
        return ::testing::AssertionFailure()
               << "cell " << row << "," << col << " shows code " << int{shown.code} << " fg "
               << int{shown.fg} << " bg " << int{shown.bg} << " blink " << shown.blink
               << "; screen holds code " << int{held.code} << " fg " << int{held.fg} << " bg "
               << int{held.bg} << " blink " << held.blink;
      }
    }
  }
  const ShownCursor held = screen.shownCursor();
  if (cursor() != held) {
    return ::testing::AssertionFailure()
           << "cursor shown at " << cursor().row << "," << cursor().col << " visible "
           << cursor().visible << "; screen has " << held.row << "," << held.col << " visible "
           << held.visible;
  }
  if (border() != screen.border()) {
    return ::testing::AssertionFailure() << "border " << border() << ", screen " << screen.border();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace korv::testing
