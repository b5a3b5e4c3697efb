/*
 * Checks what the five address boxes and the status label show for a selected adapter, and how the
 * multi-string reader copes with long, missing and changing values. The display tests list their
 * adapters by a discovery, write values under the interface key, and select an item, which makes
 * the program read the registry and fill the boxes. Some modes leave some boxes alone, so marker
 * texts are set first to tell a kept box from a written one. Several tests end by counting open
 * registry keys, so a read that leaves its key open fails.
 */
#include "adapter_fixture.h"
#include "net/adapter_discovery.h"
#include "net/adapter_settings.h"

namespace {

using namespace testing_support;
using namespace ui::main;

class AdapterSettings : public AdapterTest {
 protected:
  // Interface values are found by the adapter's GUID, not by its class subkey 0000.
  const std::string key = kInterfacesKey + "{A}";

  // One listed adapter {A}, selected, with the given interface values.
  void ListAdapter() {
    Seed({"0000", "Adapter", "{A}", "ID", "本地连接"});
    // The bare name is enough, because the connection only has to occur somewhere in the output.
    IpconfigPrints("本地连接");
    korvane::DiscoverAdapters(program);
  }
  void Static(const std::vector<std::string>& ip, const std::string& nameServer) {
    registry.SetNumber(rt::kLocalMachine, key, "EnableDHCP", 0);
    registry.SetMultiString(rt::kLocalMachine, key, "IPAddress", ip);
    registry.SetMultiString(rt::kLocalMachine, key, "SubnetMask", {"255.255.255.0"});
    // Two gateways are stored, and box 3 is expected to show the first.
    registry.SetMultiString(rt::kLocalMachine, key, "DefaultGateway", {"192.168.1.1", "192.168.1.254"});
    registry.SetString(rt::kLocalMachine, key, "NameServer", nameServer);
  }
  // This and Static write different value names apart from EnableDHCP, so the other mode's values
  // stay behind and EnableDHCP alone decides which are shown. The server list is split at spaces
  // here and at commas in Static.
  void Dhcp(const std::string& nameServer) {
    registry.SetNumber(rt::kLocalMachine, key, "EnableDHCP", 1);
    registry.SetString(rt::kLocalMachine, key, "DhcpIPAddress", "10.0.0.7");
    registry.SetString(rt::kLocalMachine, key, "DhcpSubnetMask", "255.0.0.0");
    registry.SetMultiString(rt::kLocalMachine, key, "DhcpDefaultGateway", {"10.0.0.1"});
    registry.SetString(rt::kLocalMachine, key, "DhcpNameServer", nameServer);
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> shown;
    for (auto box : {IP编辑框1, IP编辑框2, IP编辑框3, IP编辑框4, IP编辑框5}) shown.push_back(ui.IpBoxAddress(box));
    return shown;
  }
  // The markers must be set before the selection, which may overwrite them. Item 0 is usually
  // selected already, and selecting it again still has to read the registry afresh.
  void Show(const std::string& before5 = "9.9.9.9") {
    ui.SetIpBoxAddress(IP编辑框5, before5);
    ui.SetTransparentLabelCaption(透明标签1, "之前");
    ui.SelectItem(组合框1, 0);
  }
};

TEST_F(AdapterSettings, StaticAdapterShowsItsAddressesAndUpToTwoServers) {
  struct Case {
    std::string nameServer;
    std::string box4, box5;
  } cases[] = {
      {"8.8.8.8,8.8.4.4", "8.8.8.8", "8.8.4.4"},
      {"1.1.1.1,2.2.2.2,3.3.3.3", "1.1.1.1", "2.2.2.2"},
      {"8.8.8.8", "8.8.8.8", "9.9.9.9"},  // box 5 keeps what it showed
      {"", "", "9.9.9.9"},
  };
  ListAdapter();
  for (const Case& c : cases) {
    Static({"192.168.1.5"}, c.nameServer);
    Show();
    EXPECT_TEXT_EQ(Boxes(), (std::vector<std::string>{"192.168.1.5", "255.255.255.0", "192.168.1.1", c.box4, c.box5}));
    EXPECT_TEXT_EQ(ui.TransparentLabelCaption(透明标签1), "手动修改");
  }
  EXPECT_EQ(registry.OpenKeyCount(), 0);
}

TEST_F(AdapterSettings, DhcpAdapterShowsTheLeasedValues) {
  ListAdapter();
  Dhcp("202.96.1.1 202.96.1.2");
  Show();
  EXPECT_TEXT_EQ(Boxes(), (std::vector<std::string>{"10.0.0.7", "255.0.0.0", "10.0.0.1", "202.96.1.1", "202.96.1.2"}));
  EXPECT_TEXT_EQ(ui.TransparentLabelCaption(透明标签1), "自动分配");

  // One leased server fills box 4 and leaves the marker in box 5, as in static mode.
  Dhcp("202.96.1.9");
  Show();
  EXPECT_TEXT_EQ(Boxes(), (std::vector<std::string>{"10.0.0.7", "255.0.0.0", "10.0.0.1", "202.96.1.9", "9.9.9.9"}));

  // No server: boxes 1 to 3 are written, box 4, box 5 and the status keep theirs.
  ui.SetIpBoxAddress(IP编辑框4, "4.4.4.4");
  // Static mode differs: without a server it still empties box 4 and sets the status.
  Dhcp("");
  Show();
  EXPECT_TEXT_EQ(Boxes(), (std::vector<std::string>{"10.0.0.7", "255.0.0.0", "10.0.0.1", "4.4.4.4", "9.9.9.9"}));
  EXPECT_TEXT_EQ(ui.TransparentLabelCaption(透明标签1), "之前");
}

TEST_F(AdapterSettings, NothingChangesWithoutAnAdapterOrForAnUnknownMode) {
  ListAdapter();
  // Neither 0 nor 1, so no box and no status is written.
  registry.SetNumber(rt::kLocalMachine, key, "EnableDHCP", 2);
  ui.SetIpBoxAddress(IP编辑框1, "1.2.3.4");
  Show();
  EXPECT_TEXT_EQ(ui.IpBoxAddress(IP编辑框1), "1.2.3.4");
  EXPECT_TEXT_EQ(ui.TransparentLabelCaption(透明标签1), "之前");

  // Complete static values are in place from here on, so box 1 stays the same for want of an
  // adapter, not for want of data.
  Static({"192.168.1.5"}, "");
  combo.ComboClear(组合框1);
  combo.ComboAddItem(组合框1, "未发现网卡信息");
  Show();
  EXPECT_TEXT_EQ(ui.IpBoxAddress(IP编辑框1), "1.2.3.4");

  combo.ComboClear(组合框1);  // as after a refresh: nothing selected
  // With no item left to select, the handler is called directly.
  korvane::ShowAdapterSettings(program);
  EXPECT_TEXT_EQ(ui.IpBoxAddress(IP编辑框1), "1.2.3.4");
  EXPECT_TRUE(ui.RuntimeErrors().empty());
}

// The reader returns the first string whatever its length and leaves out the second.
TEST_F(AdapterSettings, MultiStringReadsStayInsideTheirBuffer) {
  struct Case {
    std::size_t firstLength;  // the value is that string, its zero, and the list's zero
    bool whole;
  } cases[] = {{1022, true}, {1500, true}, {5000, true}};
  for (const Case& c : cases) {
    // With 1022 letters, the string and its zero take 1023 bytes, so the first 1024 bytes end with
    // the first letter of "second". The two longer strings do not fit into 1024 bytes at all.
    std::string first(c.firstLength, 'a');
    registry.SetMultiString(rt::kLocalMachine, "SOFTWARE\\T", "V", {first, "second"});
    EXPECT_TEXT_EQ(korvane::ReadMultiStringValue(program, "SOFTWARE\\T", "V"), first);
  }
  // A string value of exactly 1024 bytes (1023 and its zero) is read whole.
  registry.SetString(rt::kLocalMachine, "SOFTWARE\\T", "S", std::string(1023, 'b'));
  EXPECT_EQ(korvane::ReadMultiStringValue(program, "SOFTWARE\\T", "S").size(), 1023u);
  // Without its zero: the 1024 bytes are all the text.
  registry.SetValue(rt::kLocalMachine, "SOFTWARE\\T", "R", {rt::kRegBinary, rt::ByteArray(1024, 'c')});
  // No zero marks the end here, so the value's size has to: reading on would run past the data.
  EXPECT_EQ(korvane::ReadMultiStringValue(program, "SOFTWARE\\T", "R").size(), 1024u);
  // A missing key and a missing value both give an empty text.
  EXPECT_TEXT_EQ(korvane::ReadMultiStringValue(program, "SOFTWARE\\None", "V"), "");
  EXPECT_TEXT_EQ(korvane::ReadMultiStringValue(program, "SOFTWARE\\T", "missing"), "");
  EXPECT_EQ(registry.OpenKeyCount(), 0);
}

// A value can outgrow the size just learnt, so the reader has to ask again, but it gives up with
// an empty text rather than go on without end.
TEST_F(AdapterSettings, AValueThatGrowsBetweenTheQueriesIsReadAgainAFewTimesAtMost) {
  struct Case {
    const char* name;
    int growths;          // how many queries after the first find the value grown
    std::string expected;  // the first string of the value as last grown, or ""
  } cases[] = {
      {"grows once", 1, std::string(2001, 'x')},
      {"grows three times", 3, std::string(2003, 'x')},
      {"never stops growing", 1000, ""},
  };
  for (const Case& c : cases) {
    registry.SetMultiString(rt::kLocalMachine, "SOFTWARE\\T", "V", {"short"});
    int queries = 0;
    registry.BeforeEachQuery([&] {
      // After the size is learnt, the value grows before each read.
      if (queries++ >= 1 && queries - 1 <= c.growths) {
        // Query 1 learns the size of "short"; query 2 finds 2001 letters, query 3 finds 2002, and
        // so on until the growths are used up. With one growth, query 3 therefore reads 2001
        // letters.
        registry.SetMultiString(rt::kLocalMachine, "SOFTWARE\\T", "V",
                                {std::string(static_cast<std::size_t>(2000 + queries - 1), 'x')});
      }
    });
    EXPECT_TEXT_EQ(korvane::ReadMultiStringValue(program, "SOFTWARE\\T", "V"), c.expected) << c.name;
    // Three growths need the most queries that still succeed: one for the size, three that come
    // too late and one that fits.
    EXPECT_LE(queries, 5) << c.name;  // bounded
    // The hook refers to this round's locals, so it must be gone before they are.
    registry.BeforeEachQuery(nullptr);
  }
  EXPECT_EQ(registry.OpenKeyCount(), 0);
}

TEST_F(AdapterSettings, DiscoveryShowsTheFirstAdaptersSettingsAndASelectionShowsItsOwn) {
  Seed({"0000", "First", "{A}", "IDA", "本地连接"});
  Seed({"0001", "Second", "{B}", "IDB", "本地连接 2"});
  registry.SetNumber(rt::kLocalMachine, kInterfacesKey + "{A}", "EnableDHCP", 0);
  registry.SetMultiString(rt::kLocalMachine, kInterfacesKey + "{A}", "IPAddress", {"192.168.0.10"});
  registry.SetNumber(rt::kLocalMachine, kInterfacesKey + "{B}", "EnableDHCP", 1);
  registry.SetString(rt::kLocalMachine, kInterfacesKey + "{B}", "DhcpIPAddress", "10.0.0.20");
  // Without a leased server the status label would keep its old text, and the check for it below
  // would fail.
  registry.SetString(rt::kLocalMachine, kInterfacesKey + "{B}", "DhcpNameServer", "10.0.0.1");
  IpconfigPrints("本地连接 本地连接 2");
  // Discovery selects the first item itself, so the settings of {A} must be in the registry before
  // this call.
  korvane::DiscoverAdapters(program);
  EXPECT_TEXT_EQ(ui.IpBoxAddress(IP编辑框1), "192.168.0.10");
  EXPECT_TEXT_EQ(ui.TransparentLabelCaption(透明标签1), "手动修改");

  ui.SelectItem(组合框1, 1);
  EXPECT_TEXT_EQ(ui.IpBoxAddress(IP编辑框1), "10.0.0.20");
  EXPECT_TEXT_EQ(ui.TransparentLabelCaption(透明标签1), "自动分配");
  // Going back shows that the values follow the selected item and are not left over from the last
  // one.
  ui.SelectItem(组合框1, 0);
  EXPECT_TEXT_EQ(ui.IpBoxAddress(IP编辑框1), "192.168.0.10");
}

}  // namespace
