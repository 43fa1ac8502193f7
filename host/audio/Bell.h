#pragma once

namespace korv {

// The console's bell: a short tone of its own beside whatever the speaker plays, which it neither
// stops nor delays. May be rung from any thread; it never blocks for long.
class Bell {
 public:
  virtual ~Bell() = default;
  virtual void ring() = 0;
};

}  // namespace korv
