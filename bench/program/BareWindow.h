#pragma once

namespace korv::bench {

// What bench_bare_window fills its window with, and the bench looks for: the PC's blue.
inline constexpr int kBareWindowColour = 1;

}  // namespace korv::bench
