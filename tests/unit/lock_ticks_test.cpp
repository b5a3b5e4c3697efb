// What the lock leaves in memory: the lock screen's two timer handlers, which run 30 times a
// second for the whole lock, allocate nothing; and no freed block holds the password. Seen with
// a replacement of the global allocation functions.
#include <cstdlib>
#include <string>

#include "../allocation_count.h"
#include "lock/lock_screen.h"
#include "lock_fixture.h"

namespace {

using allocation_count::allocations;
using allocation_count::counting;
using allocation_count::freedHoldingNeedle;
using allocation_count::needles;
using allocation_count::watchingFrees;

// UTF-8 to UTF-16LE bytes (no surrogates needed here): the form the W functions of Windows hold
// a text in.
std::string Utf16Le(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
    unsigned unit = length == 1 ? b : length == 2 ? (b & 0x1F) : (b & 0x0F);
    for (int k = 1; k < length; ++k) unit = (unit << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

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

// The settings window's two boxes, the lock screen's entry (a wrong attempt, then the right
// one) and lockPassword at the exit: every copy of the password is wiped before it is freed.
TEST_F(LockTicks, NoFreedBlockHoldsThePassword) {
  const rt::Text password = "锁屏口令-Korvane-2026";  // longer than a string holds in itself
  const rt::Text wrong = password + "?";
  const std::string gbk = password;
  const std::string utf16 = Utf16Le(testing_support::Utf8(password));
  needles[0] = {gbk.data(), gbk.size()};
  needles[1] = {utf16.data(), utf16.size()};
  ui.SetUserSession([&] {
    ui.WhileModal([&] {
      ui.Type(lsw::编辑框1, password);
      ui.Type(lsw::编辑框2, password);
      ui.Click(lsw::图形按钮1);
    });
    ui.Click(ui::main::按钮57);
    korvane::OnLockScreenClick(program, 0, 0, 0);
    ui.Type(ls::编辑框1, wrong);
    ui.Click(ls::图形按钮1);
    ui.Type(ls::编辑框1, password);
    ui.Click(ls::图形按钮1);
    ui.ExitProgram(0);
  });
  freedHoldingNeedle = 0;
  watchingFrees = true;
  korvane::ProgramStart(program);
  watchingFrees = false;
  needles[0] = needles[1] = {};
  EXPECT_FALSE(ui.Exists(ls::LockScreenWindow));  // the right password ended the lock
  EXPECT_EQ(ui.ExitRoutineRuns(), 1);
  EXPECT_EQ(freedHoldingNeedle.load(), 0);
}

}  // namespace
