// 按钮4 and 按钮5: the new computer name in the four registry values, the progress text and the
// message that tells the outcome.
#include "net/computer_name.h"

#include <set>

#include "test_support.h"

namespace {

using namespace testing_support;
using namespace ui::main;
using Piece = rt::headless::HeadlessConsole::Piece;

// Listed in the order the values are written. The refused cases index this list and expect the
// entries before the refused one to be filled, so the order matters here as well.
const std::vector<std::pair<std::string, std::string>> kNameValues = {
    {"System\\CurrentControlSet\\Control\\ComputerName\\ActiveComputerName", "ComputerName"},
    {"System\\CurrentControlSet\\Control\\ComputerName\\ComputerName", "ComputerName"},
    {"System\\CurrentControlSet\\Services\\Tcpip\\Parameters", "NV Hostname"},
    {"System\\CurrentControlSet\\Services\\Tcpip\\Parameters", "Hostname"},
};

class ComputerName : public ProgramTest {
 protected:
  // Puts standard output on a console with attribute 0x07, so that Pieces reports the colour of
  // each piece of text.
  ComputerName() { console.ShowOnConsole(0x07); }

  // The four values as strings; "<missing>" or "<type N>" where a value is not a string.
  std::vector<std::string> NameValues() {
    std::vector<std::string> found;
    for (const auto& [key, name] : kNameValues) {
      auto value = registry.Value(rt::kLocalMachine, key, name);
      if (!value) {
        found.push_back("<missing>");
      } else if (value->type != rt::kRegSz) {
        found.push_back("<type " + std::to_string(value->type) + ">");
      } else {
        // The bytes are taken whole, including the terminating zero, which is why expected names
        // go through Sz.
        found.push_back(std::string(value->data.begin(), value->data.end()));
      }
    }
    return found;
  }
  static std::string Sz(const std::string& text) { return text + '\0'; }
};

TEST_F(ComputerName, ATypedNameIsWrittenExactlyAsTheBoxHoldsItThenSuccessIsShown) {
  // The blanks at both ends and inside show that the name is neither trimmed nor altered.
  const std::string name = "  办公室 PC  ";
  ui.Type(计算机名_编辑框, name);
  ui.Click(按钮4);
  EXPECT_EQ(NameValues(), std::vector<std::string>(4, Sz(name)));
  // Only the result is written in another colour, 0x0A for success, and the attribute is 0x07
  // again afterwards.
  EXPECT_EQ(console.Pieces(), (std::vector<Piece>{{">正在指定新计算机名称《" + name + "》.... ", 0x07},
                                                   {"修改完毕", 0x0A}}));
  EXPECT_EQ(console.Attribute(), 0x07);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_TEXT_EQ(ui.Messages()[0].text, "修改成功");
  EXPECT_EQ(ui.Messages()[0].flags, 0);
  EXPECT_TEXT_EQ(ui.Messages()[0].title, "");
  EXPECT_TEXT_EQ(ui.State(计算机名_编辑框).text, name);
}

// A refused write stops the rest; what was written stays; the message tells the failure.
struct RefusedCase {
  std::size_t refused;  // the index in kNameValues of the key that refuses writes
  std::vector<std::string> values;
};

// ComputerName already brings the test base class, so only the parameter interface is added.
class ComputerNameRefused : public ComputerName, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ComputerNameRefused, TheRestIsSkippedAndTheFailureReported) {
  // The whole key refuses, so index 2 blocks both NV Hostname and Hostname, and index 3 needs no
  // case of its own.
  registry.DenyWrites(rt::kLocalMachine, kNameValues[GetParam().refused].first);
  ui.Type(计算机名_编辑框, "KV1");
  ui.Click(按钮4);
  EXPECT_EQ(NameValues(), GetParam().values);
  EXPECT_EQ(console.Pieces(), (std::vector<Piece>{{">正在指定新计算机名称《KV1》.... ", 0x07},
                                                   {"修改失败", 0x0C}}));
  EXPECT_EQ(console.Attribute(), 0x07);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_TEXT_EQ(ui.Messages()[0].text, "修改失败");
  EXPECT_EQ(ui.Messages()[0].flags, 0);
}

// The zero is appended to a std::string because one built from a plain literal would stop before
// it.
const std::string kWritten = std::string("KV1") + '\0';
INSTANTIATE_TEST_SUITE_P(
    Writes, ComputerNameRefused,
    ::testing::Values(RefusedCase{0, {"<missing>", "<missing>", "<missing>", "<missing>"}},
                      RefusedCase{1, {kWritten, "<missing>", "<missing>", "<missing>"}},
                      // NV Hostname and Hostname share their key.
                      RefusedCase{2, {kWritten, kWritten, "<missing>", "<missing>"}}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) {
      // Counts from 1: index 0 gives Write1Refused.
      return "Write" + std::to_string(info.param.refused + 1) + "Refused";
    });

TEST_F(ComputerName, ARandomNameHasSixDigitsIsShownInTheBoxAndWritten) {
  std::set<std::string> names;
  for (int run = 0; run < 200; ++run) {
    ui.Click(按钮5);
    const std::string name = ui.State(计算机名_编辑框).text;
    ASSERT_EQ(name.size(), 6u) << name;
    ASSERT_EQ(name.find_first_not_of("0123456789"), std::string::npos) << name;
    const int number = std::stoi(name);
    ASSERT_GE(number, 111111);
    ASSERT_LE(number, 999999);
    ASSERT_EQ(NameValues(), std::vector<std::string>(4, Sz(name)));
    names.insert(name);
  }
  // Among 888889 possible numbers, 200 even draws give about 200 * 199 / 2 / 888889 = 0.02 equal
  // pairs, so the limit leaves ample room for chance while a stuck generator fails.
  EXPECT_GT(names.size(), 190u);
  // Each run seeds the generator before its one draw, with both bounds.
  EXPECT_EQ(random.Seedings(), 200);
  for (const auto& draw : random.Draws()) {
    EXPECT_EQ(draw.low, 111111);
    EXPECT_EQ(draw.high, 999999);
    EXPECT_TRUE(draw.seeded);
  }
  EXPECT_EQ(ui.Messages().size(), 200u);
}

TEST_F(ComputerName, TheRandomNamesBoundsAreNames) {
  for (int bound : {111111, 999999}) {
    // Scripting the draw reaches both ends of the range, which random runs would hardly ever hit.
    random.ScriptDraws({bound});
    ui.Click(按钮5);
    EXPECT_TEXT_EQ(ui.State(计算机名_编辑框).text, std::to_string(bound));
    EXPECT_EQ(NameValues(), std::vector<std::string>(4, Sz(std::to_string(bound))));
  }
  EXPECT_TEXT_EQ(console.Output(), ">正在指定新计算机名称《111111》.... 修改完毕"
                                   ">正在指定新计算机名称《999999》.... 修改完毕");
}

// Leaves out ShowOnConsole, so the output goes to a file.
class ComputerNameOnAFile : public ProgramTest {};

TEST_F(ComputerNameOnAFile, TheTextIsThereByteForByte) {
  ui.Type(计算机名_编辑框, "名");
  ui.Click(按钮4);
  // The expected text is spelled out in GBK bytes: C3 FB is the typed 名, between the brackets A1
  // B6 and A1 B7. A comparison with a plain literal would follow the compiler's charset and could
  // miss a wrong encoding.
  EXPECT_EQ(console.Output(), std::string(">\xD5\xFD\xD4\xDA\xD6\xB8\xB6\xA8\xD0\xC2\xBC\xC6\xCB\xE3"
                                          "\xBB\xFA\xC3\xFB\xB3\xC6\xA1\xB6\xC3\xFB\xA1\xB7.... "
                                          "\xD0\xDE\xB8\xC4\xCD\xEA\xB1\xCF"));
}

}  // namespace
