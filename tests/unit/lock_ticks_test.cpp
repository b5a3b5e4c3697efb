// The lock screen's two timer handlers run 30 times a second for the whole lock: they allocate
// nothing. Counted with a replacement of the global allocation functions.
#include <cstdlib>

#include "../allocation_count.h"
#include "lock/lock_screen.h"
#include "lock_fixture.h"

namespace {

using allocation_count::allocations;
using allocation_count::counting;

namespace lsw = ui::lock_settings;
namespace ls = ui::lock_screen;

class LockTicks : public lock_testing::LockTest {};

TEST_F(LockTicks, TheTimerHandlersAllocateNothingOverAThousandTicks) {
  OpenSettings();
  StartLockWith("p", "p");
  korvane::OnLockScreenClick(program, 0, 0, 0);
  const rt::NativeWindow self = ui.WindowHandle(ls::LockScreenWindow);
  constexpr int kTicks = 1000;
  hooks.ReservePositionCalls(2 * kTicks);
  allocations = 0;
  counting = true;
  for (int i = 0; i < kTicks; ++i) {
    korvane::OnClipTimer(program);
    // Every other tick another window has come to the foreground.
    hooks.SetForegroundWindow(i % 2 == 0 ? self : 0x9999);
    korvane::KeepLockScreenOnTop(program);
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_EQ(hooks.PositionCalls().size(), static_cast<std::size_t>(kTicks));
  EXPECT_EQ(hooks.ClipCalls(), kTicks + 1);
}

}  // namespace
