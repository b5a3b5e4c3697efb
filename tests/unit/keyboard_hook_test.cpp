/*
 * Checks the lock's keyboard callback and its installation. For code 0 the callback decides by the
 * virtual key alone, 1 to swallow and 0 to pass; other codes go to the next hook, whose answer it
 * returns. Answer calls the callback directly, while the last test sends keys through the
 * installed hook.
 */
#include "lock/keyboard_hook.h"

#include "lock_fixture.h"

namespace {

class KeyboardHook : public lock_testing::LockTest {
 protected:
  // The callback receives the record as an address in an integer. The local record is enough, as
  // it lives until the call returns.
  std::intptr_t Answer(int code, std::uint32_t key, std::uintptr_t message = 0x100) {
    rt::KeyEventRecord record;
    record.virtualKey = key;
    record.scanCode = 0x0F;
    return korvane::LockKeyboardProc(program, code, message,
                                     reinterpret_cast<std::intptr_t>(&record));
  }
};

TEST_F(KeyboardHook, SwallowsExactlyTheSevenKeysPressedOrReleased) {
  const std::uint32_t swallowed[] = {0x12, 0x09, 0x73, 0x1B, 0x11, 0x5B, 0x5C};
  for (const std::uint32_t key : swallowed) {
    for (const std::uintptr_t message : {0x100u, 0x101u, 0x104u, 0x105u}) {
      EXPECT_EQ(Answer(0, key, message), 1) << std::hex << key << " message " << message;
    }
  }
  // Letters, digits, Enter, Shift, and the left/right Alt, Ctrl and Shift codes pass.
  const std::uint32_t passed[] = {'A', 'Z', '0', '9', 0x0D, 0x10, 0xA0, 0xA1, 0xA2, 0xA3,
                                  0xA4, 0xA5, 0x72, 0x74, 0x5D, 0x20, 0x08};
  for (const std::uint32_t key : passed) EXPECT_EQ(Answer(0, key), 0) << std::hex << key;
  EXPECT_TRUE(hooks.NextHookCalls().empty());  // code 0 never asks the next hook
}

TEST_F(KeyboardHook, OtherCodesGoToTheNextHookWithKeyboardHook) {
  program.globals.keyboardHook = 0x4242;
  hooks.SetNextHookAnswer(77);
  // Three codes with two keys make the six calls counted below. 0x09 is swallowed under code 0,
  // but here it gets the next hook's 77 like any other key.
  for (const int code : {-1, 1, 3}) {
    for (const std::uint32_t key : {0x09u, static_cast<std::uint32_t>('A')}) EXPECT_EQ(Answer(code, key, 0x101), 77);
  }
  const auto calls = hooks.NextHookCalls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].hook, 0x4242u);
  EXPECT_EQ(calls[0].code, -1);
  EXPECT_EQ(calls[0].message, 0x101u);
  program.globals.keyboardHook = 0;  // only the lock screen's hook installed yet
  Answer(2, 'A');
  EXPECT_EQ(hooks.NextHookCalls().back().hook, 0u);
}

TEST_F(KeyboardHook, InstalledForTheWholeDesktopFromTheProgramsModule) {
  const rt::HookHandle handle = korvane::InstallLockHook(program);
  ASSERT_NE(handle, 0u);
  const auto installed = hooks.InstalledHooks();
  ASSERT_EQ(installed.size(), 1u);
  EXPECT_EQ(installed[0].procedure, &korvane::LockKeyboardProc);
  EXPECT_EQ(installed[0].module, rt::headless::HeadlessHooks::kProgramModule);
  // Thread 0 is how Windows is asked to hook every thread of the desktop, not just one.
  EXPECT_EQ(installed[0].threadId, 0u);
  EXPECT_EQ(hooks.KeyEvent(0x09), 1);
  EXPECT_EQ(hooks.KeyEvent('K'), 0);
}

}  // namespace
