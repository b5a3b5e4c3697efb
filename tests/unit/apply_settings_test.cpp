/*
 * Drives the adapter panel against test doubles of the registry, the processes and the windows,
 * and checks what a save, a refresh and the network-properties button leave behind. The tests of a
 * save share one path: seed an adapter, script ipconfig's output, run the discovery, fill the five
 * boxes and click, then read the registry, the devcon commands, the label's history and the timer.
 * The discovery must come first, as it fills the combo box and the lists in the globals that tie a
 * row to its GUID and device id. A save ends in a refresh that empties the panel, so repeated
 * saves list the adapter anew.
 */
#include "adapter_fixture.h"
#include "net/adapter_discovery.h"
#include "net/apply_settings.h"

namespace {

using namespace testing_support;
using namespace ui::main;

class ApplySettings : public AdapterTest {
 protected:
  const std::string key = kInterfacesKey + "{A}";

  // Brings the panel to the state a save starts from, with one adapter listed. EnableDHCP starts
  // at 1 so that a 0 read afterwards shows the save's own write.
  void ListAdapter() {
    Seed({"0000", "Adapter", "{A}", "PCI\\VEN_8086&DEV_100E", "本地连接"});
    registry.SetNumber(rt::kLocalMachine, key, "EnableDHCP", 1);
    IpconfigPrints("本地连接");
    korvane::DiscoverAdapters(program);
  }
  // Types the texts in the order address, mask, gateway, first and second DNS server. The list
  // must hold at least five entries, since the iterator moves on once a box with no check for the
  // end.
  void Fill(const std::vector<std::string>& addresses) {
    auto boxes = {IP编辑框1, IP编辑框2, IP编辑框3, IP编辑框4, IP编辑框5};
    auto it = addresses.begin();
    for (auto box : boxes) ui.Type(box, *it++);
  }
  // Gives the raw bytes of a value under key. A missing value gives the single byte 0xEE, which
  // equals no MultiString result, so the comparison fails without reading an empty optional.
  rt::ByteArray Data(const std::string& name) {
    auto v = registry.Value(rt::kLocalMachine, key, name);
    return v ? v->data : rt::ByteArray{0xEE};
  }
  static rt::ByteArray MultiString(const std::string& text) {
    rt::ByteArray d(text.begin(), text.end());
    d.push_back(0);
    d.push_back(0);
    return d;
  }
};

TEST_F(ApplySettings, SaveWritesTheValuesRestartsTheAdapterAndRefreshes) {
  ListAdapter();
  Fill({"192.168.1.5", "255.255.255.0", "192.168.1.1", "8.8.8.8", "8.8.4.4"});
  // The discovery has already run commands, so the save's own start at this index.
  std::size_t before = processes.Commands().size();
  ui.Click(修改_按钮);

  EXPECT_EQ(registry.Value(rt::kLocalMachine, key, "IPAddress")->type, rt::kRegMultiSz);
  EXPECT_EQ(Data("IPAddress"), MultiString("192.168.1.5"));
  EXPECT_EQ(Data("SubnetMask"), MultiString("255.255.255.0"));
  EXPECT_EQ(Data("DefaultGateway"), MultiString("192.168.1.1"));
  EXPECT_EQ(registry.Value(rt::kLocalMachine, key, "NameServer")->type, rt::kRegSz);
  EXPECT_TEXT_EQ(registry.ReadRegistryText(rt::kLocalMachine, key + "\\NameServer"), "8.8.8.8,8.8.4.4");
  EXPECT_EQ(registry.Value(rt::kLocalMachine, key, "EnableDHCP")->type, rt::kRegDword);
  EXPECT_EQ(registry.ReadRegistryNumber(rt::kLocalMachine, key + "\\EnableDHCP"), 0);

  auto commands = processes.Commands();
  ASSERT_EQ(commands.size(), before + 2);
  EXPECT_EQ(commands[before].commandLine, "cmd /c devcon disable \"PCI\\VEN_8086&DEV_100E\"");
  EXPECT_EQ(commands[before + 1].commandLine, "cmd /c devcon enable \"PCI\\VEN_8086&DEV_100E\"");
  EXPECT_TRUE(commands[before].wait && commands[before + 1].wait);
  EXPECT_EQ(commands[before].showMode, rt::kShowHidden);

  // The click returns after the refresh has replaced the label's text, so the outcome is the entry
  // before the last.
  auto history = ui.State(透明标签1).textHistory;
  ASSERT_GE(history.size(), 2u);
  EXPECT_TEXT_EQ(history[history.size() - 2], "修改完成");
  EXPECT_TEXT_EQ(history.back(), "重新获取IP");
  EXPECT_EQ(processes.SleptMilliseconds(), 1000);
  EXPECT_TRUE(ComboItems().empty());
  EXPECT_TEXT_EQ(ui.IpBoxAddress(IP编辑框1), "");
  EXPECT_EQ(ui.TimerInterval(时钟1), 1000);
  EXPECT_EQ(registry.OpenKeyCount(), 0);
}

TEST_F(ApplySettings, NameServerJoinsTheTwoBoxes) {
  struct Case {
    std::string dns1, dns2, nameServer;
  } cases[] = {{"8.8.8.8", "", "8.8.8.8"}, {"", "", ""}, {"", "8.8.4.4", ",8.8.4.4"}};
  for (const Case& c : cases) {
    ListAdapter();
    Fill({"1.1.1.1", "255.0.0.0", "", c.dns1, c.dns2});
    ui.Click(修改_按钮);
    EXPECT_TEXT_EQ(registry.ReadRegistryText(rt::kLocalMachine, key + "\\NameServer"), c.nameServer);
    EXPECT_EQ(Data("DefaultGateway"), MultiString(""));  // an empty box gives two zero bytes
  }
}

// Two ways to have no adapter: a placeholder line selected in the box, then a box emptied by a
// refresh. The sleep and runtime-error checks at the end cover both clicks.
TEST_F(ApplySettings, WithoutASelectedAdapterSaveDoesNothing) {
  combo.ComboAddItem(组合框1, "未发现网卡信息");
  combo.ComboSelectByText(组合框1, "未发现网卡信息");
  ui.SetTransparentLabelCaption(透明标签1, "之前");
  ui.Click(修改_按钮);

  ListAdapter();
  korvane::RefreshAdapterPanel(program);  // the box is empty until the tick's discovery
  ui.SetTransparentLabelCaption(透明标签1, "之前");
  std::size_t before = processes.Commands().size();
  ui.Click(修改_按钮);
  EXPECT_EQ(processes.Commands().size(), before);
  EXPECT_FALSE(registry.Value(rt::kLocalMachine, key, "IPAddress").has_value());
  EXPECT_TEXT_EQ(ui.TransparentLabelCaption(透明标签1), "之前");
  EXPECT_EQ(processes.SleptMilliseconds(), 0);
  EXPECT_TRUE(ui.RuntimeErrors().empty());
}

TEST_F(ApplySettings, ARefusedWriteOrAMissingKeyIsReportedAsAFailure) {
  for (bool missingKey : {false, true}) {
    ListAdapter();
    if (missingKey) {
      // The refusal from the first round still holds for {A}, but the save now goes by this GUID,
      // which has no key in the registry.
      program.globals.adapterGuids[1] = "{Gone}";
    } else {
      registry.DenyWrites(rt::kLocalMachine, key);
    }
    Fill({"1.1.1.1", "255.0.0.0", "1.1.1.254", "", ""});
    ui.Click(修改_按钮);
    auto history = ui.State(透明标签1).textHistory;
    EXPECT_TEXT_EQ(history[history.size() - 2], "修改失败") << missingKey;
    EXPECT_EQ(ui.TimerInterval(时钟1), 1000);  // the other steps stay
  }
  EXPECT_EQ(registry.OpenKeyCount(), 0);
}

TEST_F(ApplySettings, ARefusedWriteOfAMultiStringValueAloneIsAFailure) {
  for (const char* refused : {"IPAddress", "SubnetMask", "DefaultGateway", "NameServer"}) {
    ListAdapter();
    registry.DenyWrites(rt::kLocalMachine, key, refused);
    Fill({"1.1.1.1", "255.0.0.0", "1.1.1.254", "8.8.8.8", ""});
    ui.Click(修改_按钮);
    auto history = ui.State(透明标签1).textHistory;
    EXPECT_TEXT_EQ(history[history.size() - 2], "修改失败") << refused;
  }
  EXPECT_EQ(registry.OpenKeyCount(), 0);
}

TEST_F(ApplySettings, SavingWithTheSecondAdapterSelectedWritesThatAdapter) {
  Seed({"0000", "First", "{A}", "PCI\\DEV_A", "本地连接"});
  Seed({"0001", "Second", "{B}", "PCI\\DEV_B", "本地连接 2"});
  for (const char* guid : {"{A}", "{B}"}) {
    registry.SetNumber(rt::kLocalMachine, kInterfacesKey + guid, "EnableDHCP", 1);
  }
  IpconfigPrints("本地连接 本地连接 2");
  korvane::DiscoverAdapters(program);
  // Item 1, counted from 0, has to be the second adapter, so the order of the rows is settled
  // before the selection.
  ASSERT_EQ(ComboItems(), (std::vector<std::string>{"First", "Second"}));
  ui.SelectItem(组合框1, 1);
  Fill({"10.1.1.2", "255.255.0.0", "10.1.1.1", "", ""});
  std::size_t before = processes.Commands().size();
  ui.Click(修改_按钮);

  const std::string second = kInterfacesKey + "{B}";
  ASSERT_TRUE(registry.Value(rt::kLocalMachine, second, "IPAddress").has_value());
  EXPECT_EQ(registry.Value(rt::kLocalMachine, second, "IPAddress")->data, MultiString("10.1.1.2"));
  EXPECT_EQ(registry.ReadRegistryNumber(rt::kLocalMachine, second + "\\EnableDHCP"), 0);
  EXPECT_FALSE(registry.Value(rt::kLocalMachine, key, "IPAddress").has_value());
  auto commands = CommandLines();
  EXPECT_EQ(std::vector<std::string>(commands.begin() + static_cast<long>(before), commands.end()),
            (std::vector<std::string>{"cmd /c devcon disable \"PCI\\DEV_B\"",
                                      "cmd /c devcon enable \"PCI\\DEV_B\""}));
}

// The quote in this id would end the quoted argument of the devcon command line, and cmd would
// take the & as the start of another command. The save therefore skips the restart and reports a
// failure, although the registry values are in place.
TEST_F(ApplySettings, AnUnsafeDeviceIdIsNotRestartedAndTheSaveFails) {
  Seed({"0000", "Adapter", "{A}", "PCI\\VEN\" & del x", "本地连接"});
  IpconfigPrints("本地连接");
  korvane::DiscoverAdapters(program);
  // Discovery passes the id over; as if an earlier discovery had listed it.
  registry.SetNumber(rt::kLocalMachine, key, "EnableDHCP", 1);
  // Combo row, GUID and device id belong together by position, so one entry is added to each by
  // hand.
  combo.ComboClear(组合框1);
  combo.ComboAddItem(组合框1, "Adapter");
  combo.ComboSelectByText(组合框1, "Adapter");
  program.globals.adapterGuids.Append("{A}");
  program.globals.adapterDeviceIds.Append("PCI\\VEN\" & del x");
  program.globals.adapterKeyPrefixes[3] = kInterfacesKey;
  Fill({"1.1.1.1", "255.0.0.0", "1.1.1.254", "", ""});
  std::size_t before = processes.Commands().size();
  ui.Click(修改_按钮);
  EXPECT_EQ(processes.Commands().size(), before);
  EXPECT_EQ(Data("IPAddress"), MultiString("1.1.1.1"));  // the values are written all the same
  auto history = ui.State(透明标签1).textHistory;
  ASSERT_GE(history.size(), 2u);
  EXPECT_TEXT_EQ(history[history.size() - 2], "修改失败");
}

TEST_F(ApplySettings, TheSleepFollowsTheRestartAndPrecedesTheRefresh) {
  ListAdapter();
  Fill({"1.1.1.1", "255.0.0.0", "1.1.1.254", "", ""});
  bool slept = false;
  // The hook runs inside the save, at the moment of the sleep, so its checks see the state between
  // restart and refresh. The flag slept proves that it ran; otherwise its checks could be skipped
  // unnoticed.
  processes.SetSleepHook([&](int ms) {
    slept = true;
    EXPECT_EQ(ms, 1000);
    EXPECT_EQ(CommandLines().back(), "cmd /c devcon enable \"PCI\\VEN_8086&DEV_100E\"");
    EXPECT_TEXT_EQ(ui.TransparentLabelCaption(透明标签1), "修改完成");
    EXPECT_EQ(ComboItems(), (std::vector<std::string>{"Adapter"}));  // not refreshed yet
    EXPECT_EQ(ui.TimerInterval(时钟1), 0);
  });
  ui.Click(修改_按钮);
  EXPECT_TRUE(slept);
  EXPECT_EQ(ui.TimerInterval(时钟1), 1000);
}

TEST_F(ApplySettings, TextsEndAtTheirFirstZeroByteInTheRegistry) {
  ListAdapter();
  // The length is given because a string built from a plain C string would stop at the zero: 7 + 1
  // + 4 = 12 bytes.
  const std::string withZero("1.1.1.1\0junk", 12);
  EXPECT_TRUE(korvane::WriteMultiStringValue(program, key, "IPAddress", withZero));
  EXPECT_EQ(Data("IPAddress"), MultiString("1.1.1.1"));
  EXPECT_TRUE(registry.WriteRegistryValue(rt::kLocalMachine, key + "\\NameServer", withZero));
  const rt::ByteArray nameServer = Data("NameServer");
  EXPECT_EQ(nameServer, (rt::ByteArray{'1', '.', '1', '.', '1', '.', '1', 0}));
}

// A handler nested in a save's wait for devcon (a click sent while the user-interface thread
// serves sent messages) finds the work taken and does nothing.
TEST_F(ApplySettings, HandlersNestedInASavesWaitDoNothing) {
  Seed({"0000", "First", "{A}", "PCI\\DEV_A", "本地连接"});
  Seed({"0001", "Second", "{B}", "PCI\\DEV_B", "本地连接 2"});
  IpconfigPrints("本地连接 本地连接 2");
  korvane::DiscoverAdapters(program);
  ui.SelectItem(组合框1, 1);
  Fill({"10.1.1.2", "255.255.0.0", "10.1.1.1", "", ""});
  int nested = 0;
  duringCommand = [&](const std::string& line) {
    // The count goes up only for a disable command, and the body runs for the first one alone. A
    // nested save that got through would issue a second disable and leave nested at 2.
    if (line.find("disable") == std::string::npos || nested++ > 0) return;
    ui.Click(按钮62);              // 刷新
    ui.SelectItem(组合框1, 0);     // the adapter box
    ui.TickTimer(时钟1);
    korvane::ApplyIpSettings(program);
    EXPECT_EQ(ComboItems(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(ui.TimerInterval(时钟1), 0);
  };
  ui.Click(修改_按钮);
  duringCommand = nullptr;
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(CommandLines().size(), 6u);  // the discovery's four, then disable and enable once
  EXPECT_EQ(CommandLines().back(), "cmd /c devcon enable \"PCI\\DEV_B\"");
  EXPECT_EQ(ui.TimerInterval(时钟1), 1000);
}

TEST_F(ApplySettings, RefreshTicksAnimateTheDotsAndPollIpconfig) {
  ListAdapter();
  ui.Click(按钮62);
  EXPECT_TEXT_EQ(ui.TransparentLabelCaption(透明标签1), "重新获取IP");
  IpconfigPrints(std::string(33, 'x'));
  // After seven dots the count drops to four, not to one, and then cycles through 4 to 7. An
  // output of 33 bytes keeps the polling going for all twelve ticks.
  const int dots[] = {1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7, 4};
  for (int n : dots) {
    ASSERT_TRUE(ui.TickTimer(时钟1));
    EXPECT_TEXT_EQ(ui.TransparentLabelCaption(透明标签1), "重新获取IP" + std::string(n, '.'));
  }
  EXPECT_TRUE(ComboItems().empty());
  EXPECT_EQ(ui.TimerInterval(时钟1), 1000);
  EXPECT_EQ(files.FileSize(kScratch), 33);  // the tick leaves its output in place
  EXPECT_EQ(CommandLines().back(), "cmd /c ipconfig >C:\\Temp\\FindD.net");

  // The sizes on either side of 33 end the polling. The connection name takes 8 bytes, so 24 + 8 =
  // 32 and 26 + 8 = 34.
  for (std::size_t size : {32u, 34u}) {
    ui.Click(按钮62);
    IpconfigPrints(std::string(size - 8, 'x') + "本地连接");
    ASSERT_TRUE(ui.TickTimer(时钟1));
    EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"Adapter"})) << size;
    EXPECT_EQ(ui.TimerInterval(时钟1), 0);
    EXPECT_FALSE(ui.TickTimer(时钟1));
  }
}

TEST_F(ApplySettings, NetworkPropertiesClearsThePolicyAndOpensTheApplet) {
  for (std::uint32_t before : {1u, 0u}) {
    registry.SetNumber(rt::kCurrentUser, "Software\\Policies\\Microsoft\\Windows\\Network Connections",
                  "NC_EnableAdminProhibits", before);
    ui.Click(按钮63);
    auto v = registry.Value(rt::kCurrentUser, "Software\\Policies\\Microsoft\\Windows\\Network Connections",
                       "NC_EnableAdminProhibits");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->type, rt::kRegDword);
    EXPECT_EQ(v->data, (rt::ByteArray{0, 0, 0, 0}));
    auto last = processes.Commands().back();
    EXPECT_EQ(last.commandLine, "rundll32.exe shell32.dll,Control_RunDLL C:\\Windows\\system32\\ncpa.cpl");
    // Unlike the devcon commands, the applet gets a normal window and is not waited for.
    EXPECT_FALSE(last.wait);
    EXPECT_EQ(last.showMode, rt::kShowNormal);
  }
}

}  // namespace
