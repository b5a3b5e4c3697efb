// 开关机加速: the five values, as 32-bit numbers, and what the user is told.
#include "optimize/speed_up_settings.h"
#include "test_support.h"

namespace {

using namespace testing_support;
using namespace ui::main;

struct SpeedUpValue {
  int root;
  const char* key;
  const char* name;
  std::uint32_t value;
};

// The expected values are spelled out here, so a change to what the button writes must be made in
// this table too.
const SpeedUpValue kValues[] = {
    {rt::kCurrentUser, "Control Panel\\Desktop", "AutoEndTasks", 1},
    {rt::kCurrentUser, "Control Panel\\Desktop", "HungAppTimeout", 1000},
    {rt::kLocalMachine, "SYSTEM\\CurrentControlSet\\Control", "WaitToKillServiceTimeout", 1000},
    {rt::kCurrentUser, "Control Panel\\Desktop", "MenuShowDelay", 0},
    {rt::kLocalMachine,
     "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters",
     "EnablePrefetcher", 3},
};

// Gives the number's four bytes, lowest first, as the registry stores a DWORD: 1000 is 0x3E8 and
// becomes E8 03 00 00.
rt::ByteArray Dword(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

class SpeedUpTest : public ProgramTest {
 protected:
  // Every value holds text first, as some of them do on a fresh Windows.
  void SeedText() {
    // "400" is stored as text, so neither its type nor its data can pass for a number the button
    // should have written.
    for (const auto& v : kValues) registry.SetString(v.root, v.key, v.name, "400");
  }
  // False also when the value is missing; type and bytes must both match.
  bool HoldsItsNumber(const SpeedUpValue& v) {
    const auto value = registry.Value(v.root, v.key, v.name);
    return value && value->type == rt::kRegDword && value->data == Dword(v.value);
  }
};

TEST_F(SpeedUpTest, WritesTheFiveValuesAsNumbersAlsoOverTextAndSaysSoEachTime) {
  SeedText();
  for (int click = 1; click <= 2; ++click) {
    ui.Click(按钮65);
    for (const auto& v : kValues) EXPECT_TRUE(HoldsItsNumber(v)) << v.name << ", click " << click;
    const auto messages = ui.Messages();
    // Messages add up over the clicks, so the count equals the click number and the last one
    // belongs to this click.
    ASSERT_EQ(messages.size(), static_cast<std::size_t>(click));
    EXPECT_TEXT_EQ(messages.back().text, "加速完成");
    EXPECT_EQ(messages.back().flags, 0);
    EXPECT_TEXT_EQ(messages.back().title, "");
    // Puts the text back, so the second click has to write all the numbers again.
    SeedText();
  }
}

TEST_F(SpeedUpTest, TheValuesAreWrittenInTheirOrderEachOnce) {
  ui.Click(按钮65);
  EXPECT_TEXT_EQ(registry.Writes(),
                 (std::vector<rt::Text>{
                     "3\\control panel\\desktop\\autoendtasks",
                     "3\\control panel\\desktop\\hungapptimeout",
                     "4\\system\\currentcontrolset\\control\\waittokillservicetimeout",
                     "3\\control panel\\desktop\\menushowdelay",
                     "4\\system\\currentcontrolset\\control\\session manager\\memory management\\"
                     "prefetchparameters\\enableprefetcher",
                 }));
}

TEST_F(SpeedUpTest, ARefusedWriteLeavesThatValueWritesTheOthersAndSaysSo) {
  struct Case {
    int deniedRoot;
    const char* deniedKey;
  };
  // A denial also covers the keys below. The first case blocks both local machine values, the
  // second only EnablePrefetcher, the third the three desktop values.
  const Case cases[] = {
      {rt::kLocalMachine, "SYSTEM\\CurrentControlSet\\Control"},  // a user who is no administrator
      {rt::kLocalMachine, "SYSTEM\\CurrentControlSet\\Control\\Session Manager"},
      {rt::kCurrentUser, "Control Panel\\Desktop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deniedKey);
    // Each case gets its own backend and program, so no denial, value or message carries over from
    // the case before.
    rt::headless::HeadlessBackend backend;
    korvane::Program program(backend.Get());
    korvane::InitGlobals(program.globals);
    backend.windows.AttachProgram(program);
    backend.windows.LoadWindow(MainWindowLayout());
    for (const auto& v : kValues) backend.registry.SetString(v.root, v.key, v.name, "400");
    backend.registry.DenyWrites(c.deniedRoot, c.deniedKey);

    backend.windows.Click(按钮65);

    for (const auto& v : kValues) {
      const std::string key = v.key;
      // Tests whether the value's key starts with the denied key under the same root, which
      // includes the denied key itself.
      const bool denied = v.root == c.deniedRoot && key.rfind(c.deniedKey, 0) == 0;
      const auto value = backend.registry.Value(v.root, v.key, v.name);
      ASSERT_TRUE(value);
      if (denied) {
        // A refused value must still be the seeded text, neither deleted nor half changed.
        EXPECT_EQ(value->type, rt::kRegSz) << v.name;
      } else {
        EXPECT_EQ(value->type, rt::kRegDword) << v.name;
        EXPECT_EQ(value->data, Dword(v.value)) << v.name;
      }
    }
    const auto messages = backend.windows.Messages();
    // One message per click, even where three writes were refused.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TEXT_EQ(messages[0].text, "部分设置未能写入，请以管理员身份运行");
    EXPECT_EQ(messages[0].flags, 0x30);
    EXPECT_TEXT_EQ(messages[0].title, "");
  }
}

}  // namespace
