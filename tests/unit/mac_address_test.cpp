// 按钮2 and 按钮3: the new address under the last PCI adapter subkey, the devcon restart, the
// progress text and 编辑框9 afterwards.
#include "net/mac_address.h"

#include <set>

#include "test_support.h"

namespace {

using namespace testing_support;
using namespace ui::main;
using Piece = rt::headless::HeadlessConsole::Piece;

const std::string kClass =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";
const std::string kRestartPrefix = "cmd.exe /c  DevCon restart =net ";
const std::string kRestarted = "PCI\\VEN_8086&DEV_100E\\3&1: Restarted\r\n1 device(s) restarted.\r\n";

rt::AdapterInfo Adapter(const std::string& name, const std::string& physical) {
  rt::AdapterInfo a;
  a.name = name;
  a.physicalAddress = physical;
  return a;
}

class MacAddress : public ProgramTest {
 protected:
  MacAddress() {
    console.ShowOnConsole(0x07);
    processes.SetCommandScript([this](rt::headless::HeadlessFiles& f, const std::string& line) {
      if (!devconStarts) return false;
      // The path after ">", in double quotes when it holds a blank.
      std::string path = line.substr(line.find('>') + 1);
      if (!path.empty() && path.front() == '"') path = path.substr(1, path.size() - 2);
      outputPaths.push_back(path);
      f.WriteFile(path, devconReply);
      return true;
    });
  }

  void ComponentId(const std::string& subkey, const std::string& id) {
    registry.SetString(rt::kLocalMachine, kClass + subkey, "ComponentId", id);
  }
  void StoredAddress(const std::string& subkey, const std::string& address) {
    registry.SetString(rt::kLocalMachine, kClass + subkey, "NetworkAddress", address);
  }
  // The new address under that subkey, "<missing>" when none was written there.
  std::string Written(const std::string& subkey) {
    auto value = registry.Value(rt::kLocalMachine, kClass + subkey, "networkaddress");
    if (!value) return "<missing>";
    EXPECT_EQ(value->type, rt::kRegSz);
    return rt::ToText(value->data);
  }
  std::vector<std::string> CommandLines() {
    std::vector<std::string> lines;
    for (const auto& c : processes.Commands()) lines.push_back(c.commandLine);
    return lines;
  }

  bool devconStarts = true;
  std::string devconReply = kRestarted;
  std::vector<std::string> outputPaths;
};

TEST_F(MacAddress, TheTypedAddressGoesUnderTheLastPciSubkeyAndDevconRestartsThatDevice) {
  ComponentId("0001", "ms_pppoeminiport");
  ComponentId("0002", "PCI\\VEN_10EC&DEV_8168&SUBSYS_816810EC");
  ComponentId("0005", "PCI\\VEN_8086&DEV_100E&SUBSYS_001E8086");
  ComponentId("0006", "ROOT\\NET\\0000");
  network.SetAdapters({Adapter("A", "00-11-22-33-44-55"), Adapter("B", "02-FC-00-00-00-01")});
  ui.Type(编辑框9, "0A1B2C3D4E5F");
  ui.Click(按钮2);

  EXPECT_EQ(Written("0005"), "0A1B2C3D4E5F");
  EXPECT_EQ(Written("0002"), "<missing>");
  const auto commands = processes.Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].commandLine, kRestartPrefix + "PCI\\VEN_8086 >C:\\Temp\\kv1.tmp");
  EXPECT_TRUE(commands[0].wait);
  EXPECT_EQ(commands[0].showMode, rt::kShowHidden);
  EXPECT_FALSE(files.HasFile("C:\\Temp\\kv1.tmp"));
  EXPECT_EQ(console.Pieces(), (std::vector<Piece>{{">正在写入新 MAC地址<0A1B2C3D4E5F>....", 0x07},
                                                   {"写入成功\r\n", 0x0A},
                                                   {">正在重启设备网卡....", 0x07},
                                                   {"重启完毕\r\n", 0x0A}}));
  EXPECT_EQ(console.Attribute(), 0x07);
  EXPECT_TEXT_EQ(ui.State(编辑框9).text, "02-FC-00-00-00-01");
  EXPECT_TRUE(ui.Messages().empty());
}

// Which subkey is chosen and which identifier the restart names.
struct ChoiceCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> componentIds;  // subkey, ComponentId
  std::string subkey;
  std::string deviceId;
};

class MacAddressChoice : public MacAddress, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(MacAddressChoice, TheLastPciSubkeyAmongTheTenIsChosen) {
  for (const auto& [subkey, id] : GetParam().componentIds) ComponentId(subkey, id);
  ui.Type(编辑框9, "001122334455");
  ui.Click(按钮2);
  EXPECT_EQ(Written(GetParam().subkey), "001122334455");
  EXPECT_EQ(CommandLines(), (std::vector<std::string>{kRestartPrefix + GetParam().deviceId + " >C:\\Temp\\kv1.tmp"}));
}

INSTANTIATE_TEST_SUITE_P(
    Subkeys, MacAddressChoice,
    ::testing::Values(
        ChoiceCase{"LowerCase", {{"0003", "pci\\ven_10ec&dev_8168"}}, "0003", "pci\\ven_10ec"},
        ChoiceCase{"NoAmpersand", {{"0004", "PCI\\VEN_1AF4DEV_1000"}}, "0004", "PCI\\VEN_1AF4DEV_1000"},
        ChoiceCase{"Subkey0010", {{"0001", "PCI\\VEN_1&X"}, {"0010", "PCI\\VEN_2&Y"}}, "0010", "PCI\\VEN_2"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.what); });

std::string WithoutPciCaseName(const ::testing::TestParamInfo<std::vector<std::pair<std::string, std::string>>>& info) {
  const char* names[] = {"NoComponentId", "PciOnlyOutsideTheTen", "NotQuitePci"};
  return names[info.index];
}

// Subkeys none of which is a PCI device among 0001 to 0010.
class MacAddressWithoutPci
    : public MacAddress,
      public ::testing::WithParamInterface<std::vector<std::pair<std::string, std::string>>> {};

TEST_P(MacAddressWithoutPci, NothingIsWrittenOrRestartedAndTheWriteIsReportedFailed) {
  for (const auto& [subkey, id] : GetParam()) ComponentId(subkey, id);
  network.SetAdapters({Adapter("A", "00-11-22-33-44-55")});
  ui.Type(编辑框9, "0A1B2C3D4E5F");
  ui.Click(按钮2);

  for (const char* subkey : {"0000", "0001", "0002", "0003", "0004", "0010", "0011"}) {
    EXPECT_EQ(Written(subkey), "<missing>") << subkey;
  }
  EXPECT_EQ(CommandLines(), std::vector<std::string>{});
  EXPECT_EQ(console.Pieces(), (std::vector<Piece>{{">正在写入新 MAC地址<0A1B2C3D4E5F>....", 0x07},
                                                   {"写入失败\r\n", 0x0C}}));
  EXPECT_EQ(console.Attribute(), 0x07);
  EXPECT_TEXT_EQ(ui.State(编辑框9).text, "00-11-22-33-44-55");  // the box is refreshed all the same
}

INSTANTIATE_TEST_SUITE_P(
    Subkeys, MacAddressWithoutPci,
    ::testing::Values(std::vector<std::pair<std::string, std::string>>{},
                      std::vector<std::pair<std::string, std::string>>{{"0000", "PCI\\VEN_0&X"},
                                                                       {"0011", "PCI\\VEN_11&X"}},
                      std::vector<std::pair<std::string, std::string>>{{"0002", "PCI\\VE"},
                                                                       {"0003", "PCI-VEN_1&X"},
                                                                       {"0004", "ACPI\\VEN_1&X"}}),
    WithoutPciCaseName);

TEST_F(MacAddress, StoredAddressesAreReportedInSubkeyOrderBeforeAnythingElse) {
  StoredAddress("0001", "00E04C123456");
  StoredAddress("0003", "0011");
  StoredAddress("0007", "00E04C1234567890");
  StoredAddress("0000", "AAAAAAAAAAAA");  // not looked at
  ui.Type(编辑框9, "X");
  ui.Click(按钮2);
  const std::string output = console.Output();
  EXPECT_TEXT_EQ(output.substr(0, output.find(">正在写入")),
                 ">原网卡地址为：00-E0-4C-12-34-56\r\n"
                 ">原网卡地址为：00-11----\r\n"
                 ">原网卡地址为：00-E0-4C-12-34-56\r\n");
}

TEST(StoredAddressFormat, PairsJoinedByHyphens) {
  const std::pair<std::string, std::string> cases[] = {
      {"00E04C123456", "00-E0-4C-12-34-56"}, {"00E04C12345", "00-E0-4C-12-34-5"},
      {"0", "0-----"},                       {"00E04C1234567", "00-E0-4C-12-34-56"},
  };
  for (const auto& [stored, shown] : cases) EXPECT_EQ(korvane::FormatStoredAddress(stored), shown) << stored;
}

// How the restart ends, and what the progress text then says.
struct RestartCase {
  const char* what;
  bool starts;
  std::string reply;
  Piece result;
};

class MacAddressRestart : public MacAddress, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(MacAddressRestart, TheOutcomeIsReportedInItsColourAndTheDefaultComesBack) {
  ComponentId("0001", "PCI\\VEN_8086&DEV_100E");
  devconStarts = GetParam().starts;
  devconReply = GetParam().reply;
  ui.Type(编辑框9, "001122334455");
  ui.Click(按钮2);
  const std::vector<Piece> pieces = console.Pieces();
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[2], (Piece{">正在重启设备网卡....", 0x07}));
  EXPECT_EQ(pieces[3], GetParam().result);
  EXPECT_EQ(console.Attribute(), 0x07);
  EXPECT_FALSE(files.HasFile("C:\\Temp\\kv1.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, MacAddressRestart,
    ::testing::Values(RestartCase{"Restarted", true, kRestarted, {"重启完毕\r\n", 0x0A}},
                      RestartCase{"NotRestarted", true, "No devices restarted.\r\n", {"重启失败\r\n", 0x0C}},
                      RestartCase{"TwoDevices", true, "2 device(s) restarted.\r\n", {"重启失败\r\n", 0x0C}},
                      RestartCase{"NoOutput", true, "", {"重启失败\r\n", 0x0C}},
                      RestartCase{"NotStarted", false, "", {"执行错误\r\n", 0x0C}}),
    [](const ::testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.what); });

class MacAddressMetacharacter : public MacAddress, public ::testing::WithParamInterface<std::string> {};

TEST_P(MacAddressMetacharacter, AnIdentifierThatCmdWouldReadAsMoreThanAWordIsNeverRun) {
  ComponentId("0001", "PCI\\VEN_1" + GetParam() + "&DEV_2");
  ui.Type(编辑框9, "001122334455");
  ui.Click(按钮2);
  EXPECT_TRUE(processes.Commands().empty());
  EXPECT_EQ(Written("0001"), "001122334455");
  EXPECT_EQ(console.Pieces(), (std::vector<Piece>{{">正在写入新 MAC地址<001122334455>....", 0x07},
                                                   {"写入成功\r\n", 0x0A},
                                                   {">正在重启设备网卡....", 0x07},
                                                   {"执行错误\r\n", 0x0C}}));
  EXPECT_EQ(console.Attribute(), 0x07);
}

INSTANTIATE_TEST_SUITE_P(Identifiers, MacAddressMetacharacter,
                         ::testing::Values("\"", "%PATH%", "^", "|calc", "<x", ">x", "(", ")", "!x!",
                                           "\r\ncalc", "\ncalc"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return "Identifier" + std::to_string(info.index);
                         });

TEST(CmdMetacharacters, OnlyWholeCharactersCount) {
  EXPECT_FALSE(korvane::HoldsCmdMetacharacter("PCI\\VEN_10EC"));
  EXPECT_FALSE(korvane::HoldsCmdMetacharacter(""));
  EXPECT_FALSE(korvane::HoldsCmdMetacharacter("PCI\\VEN_\x81\x7C\x81\x5E"));  // trail bytes | and ^
  EXPECT_TRUE(korvane::HoldsCmdMetacharacter("PCI\\VEN_\x81\x7C|"));
  // A stray lead byte hides nothing that cannot close a character.
  for (const char* after : {"\"", "%", "&", "<", ">", "(", ")", "!", "\r", "\n"}) {
    EXPECT_TRUE(korvane::HoldsCmdMetacharacter(std::string("PCI\\VEN_\x81") + after)) << after;
  }
  for (char c : std::string("\"%^&|<>()!\r\n")) {
    EXPECT_TRUE(korvane::HoldsCmdMetacharacter(std::string("PCI\\VEN_") + c)) << int(c);
  }
}

TEST_F(MacAddress, ATemporaryPathWithABlankIsQuotedAfterTheRedirection) {
  files.SetSpecialFolder(rt::kTempFolder, "C:\\Documents and Settings\\Temp\\");
  ComponentId("0001", "PCI\\VEN_8086&DEV_100E");
  ui.Click(按钮2);
  EXPECT_EQ(CommandLines(), (std::vector<std::string>{
                                kRestartPrefix + "PCI\\VEN_8086 >\"C:\\Documents and Settings\\Temp\\kv1.tmp\""}));
  EXPECT_EQ(outputPaths, (std::vector<std::string>{"C:\\Documents and Settings\\Temp\\kv1.tmp"}));
  EXPECT_TEXT_EQ(console.Pieces().back().text, "重启完毕\r\n");
}

TEST_F(MacAddress, ARefusedWriteIsReportedAndTheRestartFollows) {
  ComponentId("0001", "PCI\\VEN_8086&DEV_100E");
  registry.DenyWrites(rt::kLocalMachine, kClass + "0001");
  ui.Type(编辑框9, "001122334455");
  ui.Click(按钮2);
  EXPECT_EQ(Written("0001"), "<missing>");
  EXPECT_EQ(console.Pieces(), (std::vector<Piece>{{">正在写入新 MAC地址<001122334455>....", 0x07},
                                                   {"写入失败\r\n", 0x0C},
                                                   {">正在重启设备网卡....", 0x07},
                                                   {"重启完毕\r\n", 0x0A}}));
  EXPECT_EQ(processes.Commands().size(), 1u);
}

TEST_F(MacAddress, ARandomAddressIsTwelveDigitsWithPairsFrom11To99) {
  ComponentId("0001", "PCI\\VEN_8086&DEV_100E");
  for (int run = 0; run < 300; ++run) {
    ui.Click(按钮3);
    const std::string address = Written("0001");
    ASSERT_EQ(address.size(), 12u);
    ASSERT_EQ(address.substr(0, 2), "00");
    for (std::size_t at = 2; at < 12; at += 2) {
      const int pair = std::stoi(address.substr(at, 2));
      ASSERT_GE(pair, 11) << address;
      ASSERT_LE(pair, 99) << address;
    }
  }
  EXPECT_EQ(random.Seedings(), 300);
  const auto draws = random.Draws();
  ASSERT_EQ(draws.size(), 1500u);
  std::set<int> seen;
  for (const auto& draw : draws) {
    EXPECT_EQ(draw.low, 11);
    EXPECT_EQ(draw.high, 99);
    EXPECT_TRUE(draw.seeded);
    seen.insert(draw.value);
  }
  EXPECT_EQ(seen.size(), 89u);  // every value from 11 to 99 came up
}

TEST_F(MacAddress, TheRandomPairsStandInTheOrderTheyWereDrawn) {
  ComponentId("0001", "PCI\\VEN_8086&DEV_100E");
  random.ScriptDraws({11, 99, 12, 98, 50});
  ui.Type(编辑框9, "不用");
  ui.Click(按钮3);
  EXPECT_EQ(Written("0001"), "001199129850");
  EXPECT_TEXT_EQ(console.Pieces()[0].text, ">正在写入新 MAC地址<001199129850>....");
}

TEST_F(MacAddress, WithoutAnAdapterTheBoxKeepsItsText) {
  ui.Type(编辑框9, "0A1B2C3D4E5F");
  ui.Click(按钮2);
  EXPECT_TEXT_EQ(ui.State(编辑框9).text, "0A1B2C3D4E5F");
  EXPECT_EQ(network.ListCalls(), 1);
}

}  // namespace
