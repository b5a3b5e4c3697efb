// The start-up sequence of MainWindow: what each box holds afterwards, and the order of its steps.
#include "frame/startup_sequence.h"

#include "test_support.h"

namespace {

using namespace ui::main;
using rt::Text;

// The host matches the one SetHost writes to the settings file, so the two have to be changed
// together.
constexpr const char* kOwnPage = "http://lookup.test/ip2city.asp";

class StartupSequenceTest : public testing_support::ProgramTest {
 protected:
  // Must run before the window is created, since the start-up sequence builds its lookup requests
  // with this host.
  void SetHost() { files.WriteFile("C:\\Korvane\\korvane.ini", "[lookup]\r\nhost=lookup.test\r\n"); }

  // Mask and gateway are the same for each adapter because the expected page text further down
  // spells them out; a change here needs the same change there.
  static rt::AdapterInfo Adapter(const Text& name, int number, const Text& mac, const Text& ip) {
    rt::AdapterInfo a;
    a.name = name;
    a.number = number;
    a.physicalAddress = mac;
    a.ipAddress = ip;
    a.subnetMask = "255.255.255.0";
    a.defaultGateway = "192.168.1.1";
    a.extra1 = "{GUID}";
    return a;
  }

  Text Text_(rt::ComponentRef c) { return ui.GetText(c); }
};

TEST_F(StartupSequenceTest, FillsEveryBoxInTheOrderOfItsSteps) {
  SetHost();
  // The label occurs twice. The address has to come from the second one, whose bracket is followed
  // by </center>, and not from the x in the first.
  backend.web.SetPage(kOwnPage, "<center>您的IP地址是：[x]><center>您的IP地址是：[8.8.4.4]</center>");
  // The location is the text between the main label and 参考数据一 without the nine characters before
  // that second label, here the digits 1 to 9.
  backend.web.SetPage("http://lookup.test/ips.asp?ip=8.8.4.4&action=2",
                      "本站主数据：美国 谷歌123456789参考数据一：x123456789参考数据二：y</li></ul></td>");
  // The numbers 5 and 2 are out of order on purpose of the check: the page has to follow the
  // list's order and print each adapter's own number, not its position.
  network.SetAdapters({Adapter("Realtek PCIe", 5, "00-E0-4C-12-34-56", "192.168.1.10"),
                       Adapter("Intel 82574L", 2, "00-1B-21-AA-BB-CC", "10.0.0.2")});
  network.SetHostName("KV-TEST");
  files.WriteFile("C:\\Korvane\\ipconfig.ini", "[家里]\r\n地址=1.2.3.4\r\n[公司]\r\n地址=5.6.7.8\r\n");
  registry.SetString(rt::kCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "用户项", "a.exe");
  registry.SetString(rt::kLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "本机项", "b.exe");
  backend.wmi.SetClass("Win32_ComputerSystem", {{{"Name", rt::WmiValue::OfText("KV-WMI")}}});

  // What the earlier steps have done when the hardware tree's first query runs, and that the
  // notification-area icon is not there yet.
  bool seen = false;
  backend.wmi.SetOnQuery([&](const Text&) {
    // Only the first query is examined. The flag also shows after the run that a query took place
    // at all, without which the checks in this callback would never have been made.
    if (seen) return;
    seen = true;
    EXPECT_EQ(backend.web.Requests().size(), 2u);
    EXPECT_FALSE(Text_(编辑框5).empty());
    EXPECT_EQ(ui.State(列表框1).items.size(), 2u) << "profiles listed before";
    EXPECT_EQ(ui.State(超级列表框1).rows.size(), 2u) << "start-up list filled before";
    EXPECT_FALSE(backend.tray.Icon().has_value()) << "the icon comes last";
  });

  korvane::OnMainWindowCreated(program);
  // The discovery worker fills 组合框1 from its own thread, so it has to finish before the boxes are
  // read.
  ui.JoinThreads();
  ASSERT_TRUE(seen);

  EXPECT_EQ(backend.web.Requests(),
            (std::vector<Text>{kOwnPage, "http://lookup.test/ips.asp?ip=8.8.4.4&action=2"}));
  // The history shows two writes: the box is emptied first and then receives the address.
  EXPECT_TEXT_EQ(ui.State(编辑框1).textHistory, (std::vector<Text>{"", "8.8.4.4"}));
  EXPECT_TEXT_EQ(Text_(编辑框9), "00-1B-21-AA-BB-CC") << "the last adapter's address stays";
  EXPECT_TEXT_EQ(Text_(编辑框6), "美国 谷歌");
  EXPECT_TEXT_EQ(Text_(标签1), "您的IP是8.8.4.4  欢迎您,来自美国 谷歌的朋友!");
  EXPECT_TEXT_EQ(Text_(计算机名_编辑框), "KV-TEST");
  // Positions count from 1, and the location page begins with the main label, so it is found at 1.
  EXPECT_EQ(program.globals.locationMainPos, 1);
  EXPECT_EQ(program.globals.locationRef1Pos, rt::FindText(program.globals.locationPage, "参考数据一"));

  // Each block opens and closes with this line, so two neighbouring blocks have two of them in a
  // row between their texts.
  const Text separator = rt::RepeatText(48, "=") + "\r\n";
  auto block = [&](const Text& number, const Text& name, const Text& mac, const Text& ip) {
    return separator + "第" + number + "个网卡信息：\r\n网卡名称：" + name + "\r\n物理地址：" + mac +
           "\r\n局域网IP：" + ip + "\r\n子网掩码：255.255.255.0\r\n默认网关：192.168.1.1\r\n" + separator;
  };
  EXPECT_TEXT_EQ(Text_(编辑框5), block("5", "Realtek PCIe", "00-E0-4C-12-34-56", "192.168.1.10") +
                                     block("2", "Intel 82574L", "00-1B-21-AA-BB-CC", "10.0.0.2"));
  EXPECT_EQ(network.ListCalls(), 2) << "one list for the MAC box, one for the page";

  EXPECT_TEXT_EQ(ui.State(列表框1).items, (std::vector<Text>{"家里", "公司"}));
  EXPECT_TEXT_EQ(Text_(方案名), "内网");
  EXPECT_TEXT_EQ(ui.State(超级列表框1).rows[0][0], "用户项") << "the current user's entries first";
  EXPECT_TEXT_EQ(backend.treeViews.Children(树型框1, 0).at(0), "计算机名：KV-WMI");
  EXPECT_TEXT_EQ(ui.State(组合框1).items.at(0), "未发现网卡信息") << "the discovery worker ran";

  const auto icon = backend.tray.Icon();
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->window, MainWindow);
  EXPECT_EQ(icon->icon, ui.WindowIcon(MainWindow));
  // The comparison above would also hold if both icons were empty, so this one is needed as well.
  EXPECT_FALSE(icon->icon.empty());
  EXPECT_TEXT_EQ(icon->tooltip, "KorvaneV3.0");
}

TEST_F(StartupSequenceTest, WithoutNetworkEveryStepStillRuns) {
  SetHost();  // the service does not answer: both pages read as empty texts
  network.SetAdapters({});
  // Filled beforehand to show that an empty adapter list leaves the box alone instead of clearing
  // it.
  ui.SetText(编辑框9, "keep");

  korvane::OnMainWindowCreated(program);
  ui.JoinThreads();

  EXPECT_EQ(backend.web.Requests(),
            (std::vector<Text>{kOwnPage, "http://lookup.test/ips.asp?ip=&action=2"}))
      << "the location page is asked for with an empty address";
  EXPECT_TEXT_EQ(Text_(编辑框1), "");
  EXPECT_TEXT_EQ(Text_(编辑框6), "");
  EXPECT_TEXT_EQ(Text_(标签1), "您的IP是  欢迎您,来自的朋友!");
  EXPECT_TEXT_EQ(Text_(编辑框9), "keep");
  EXPECT_TEXT_EQ(Text_(编辑框5), "");
  EXPECT_TEXT_EQ(Text_(方案名), "内网");
  // The icon is the last step, so its presence shows that the failed lookups did not end the
  // sequence early.
  EXPECT_TRUE(backend.tray.Icon().has_value());
}

}  // namespace
