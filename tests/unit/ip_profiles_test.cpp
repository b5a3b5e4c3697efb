/*
 * Exercises the main window's IP profiles from click to file and back, on in-memory controls and
 * files. FillBoxes puts five addresses in the boxes, Save types a profile name and clicks 保存配置, 刷新
 * lists the section names of ipconfig.ini, and selecting an item loads that section into the
 * boxes. The tests compare the exact bytes written, the list contents and the message shown.
 * Before a load they put other values in the boxes, so that a box the load skipped would show.
 */
#include "net/ip_profiles.h"

#include <gtest/gtest.h>

#include "net/adapter_settings.h"
#include "test_support.h"

namespace {

using namespace ui::main;
using rt::Text;
using testing_support::Utf8;

const Text kPath = "C:\\Korvane\\ipconfig.ini";
// The order is that of the keys in the file after 方案名: 地址, 掩码, 网关, 首选, 备用. FillBoxes and Boxes
// both depend on it.
const rt::ComponentRef kBoxes[] = {IP编辑框1, IP编辑框2, IP编辑框3, IP编辑框4, IP编辑框5};

class IpProfilesTest : public testing_support::ProgramTest {
 protected:
  // The vector must hold at least five entries, as the indexing is not checked; "" empties a box.
  void FillBoxes(const std::vector<Text>& addresses) {
    for (int i = 0; i < 5; ++i) ui.SetIpBoxAddress(kBoxes[i], addresses[static_cast<std::size_t>(i)]);
  }
  std::vector<Text> Boxes() {
    std::vector<Text> out;
    for (rt::ComponentRef box : kBoxes) out.push_back(ui.IpBoxAddress(box));
    return out;
  }
  Text File(const Text& path = kPath) {
    const rt::ByteArray bytes = files.ReadFileBytes(path);
    return Text(bytes.begin(), bytes.end());
  }
  // Saves under the name and answers the message; the message shown.
  rt::headless::MessageRecord Save(const Text& name) {
    ui.Type(方案名, name);
    ui.Click(保存配置);
    const std::vector<rt::headless::MessageRecord> messages = ui.Messages();
    // Messages() keeps every message since the test began, so the nth Save expects n of them. A
    // test that makes the program show a message by another route has to raise messageCount too.
    EXPECT_EQ(messages.size(), ++messageCount);
    // EXPECT_EQ does not stop the helper, so an empty record stands in when nothing was shown. The
    // caller's text check then fails without back() being called on an empty vector.
    return messages.empty() ? rt::headless::MessageRecord{} : messages.back();
  }
  void ExpectSaved(const rt::headless::MessageRecord& m) {
    EXPECT_TEXT_EQ(m.text, "配置信息保存完毕！");
    EXPECT_EQ(m.flags, rt::kMessageInformation);
    EXPECT_TEXT_EQ(m.title, "提示");
  }
  void ExpectFailed(const rt::headless::MessageRecord& m) {
    EXPECT_TEXT_EQ(m.text, "配置信息保存失败！");
    EXPECT_EQ(m.flags, rt::kMessageExclamation);
    EXPECT_TEXT_EQ(m.title, "提示");
  }

  rt::headless::HeadlessListBoxes& listBox = backend.listBoxes;
  rt::headless::HeadlessProfileFiles& profiles = backend.profileFiles;
  std::size_t messageCount = 0;
};

TEST_F(IpProfilesTest, SaveWritesTheSixKeysListShowsTheNamesAndSelectingFillsTheBoxes) {
  FillBoxes({"192.168.1.10", "255.255.255.0", "192.168.1.1", "192.168.1.1", "8.8.8.8"});
  ExpectSaved(Save("内网"));
  EXPECT_TEXT_EQ(File(), "[内网]\r\n方案名=内网\r\n地址=192.168.1.10\r\n掩码=255.255.255.0\r\n"
                         "网关=192.168.1.1\r\n首选=192.168.1.1\r\n备用=8.8.8.8\r\n");
  FillBoxes({"10.0.0.2", "255.0.0.0", "10.0.0.1", "", ""});
  ExpectSaved(Save("外网"));
  EXPECT_TRUE(ui.State(列表框1).items.empty()) << "saving does not refill the list";

  // The second press catches a refresh that appends to the old items. Item values count from 1,
  // while SelectItem below counts from 0.
  for (int press = 0; press < 2; ++press) {
    ui.Click(刷新);
    EXPECT_TEXT_EQ(ui.State(列表框1).items, (std::vector<Text>{"内网", "外网"}));
    EXPECT_EQ(ui.State(列表框1).itemValues, (std::vector<int>{1, 2}));
  }

  FillBoxes({"1.1.1.1", "1.1.1.1", "1.1.1.1", "1.1.1.1", "1.1.1.1"});
  ui.Type(方案名, "别的名字");
  ui.SelectItem(列表框1, 0);
  EXPECT_TEXT_EQ(Boxes(), (std::vector<Text>{"192.168.1.10", "255.255.255.0", "192.168.1.1",
                                             "192.168.1.1", "8.8.8.8"}));
  ui.SelectItem(列表框1, 1);
  EXPECT_TEXT_EQ(Boxes(), (std::vector<Text>{"10.0.0.2", "255.0.0.0", "10.0.0.1", "", ""}));
  EXPECT_TEXT_EQ(ui.EditText(方案名), "别的名字") << "loading leaves the name box alone";
}

TEST_F(IpProfilesTest, SavingAnExistingNameReplacesItsValuesWithoutASecondItem) {
  FillBoxes({"1.1.1.1", "255.0.0.0", "1.1.1.254", "1.1.1.53", "8.8.4.4"});
  ExpectSaved(Save("家里"));
  // Saved with the same addresses as 家里, so that re-saving 家里 below has a later section to leave
  // in place: the list must still read 家里, 公司.
  ExpectSaved(Save("公司"));
  FillBoxes({"2.2.2.2", "255.255.0.0", "2.2.2.254", "2.2.2.53", ""});
  ExpectSaved(Save("家里"));
  ui.Click(刷新);
  EXPECT_TEXT_EQ(ui.State(列表框1).items, (std::vector<Text>{"家里", "公司"}));
  FillBoxes({"", "", "", "", ""});
  ui.SelectItem(列表框1, 0);
  EXPECT_TEXT_EQ(Boxes(), (std::vector<Text>{"2.2.2.2", "255.255.0.0", "2.2.2.254", "2.2.2.53", ""}));
}

TEST_F(IpProfilesTest, AnEmptyNameIsSavedAndListedBack) {
  FillBoxes({"3.3.3.3", "255.0.0.0", "", "", ""});
  ExpectSaved(Save(""));
  // An empty name still gets a section line, "[]", and so comes back as one item with empty text,
  // which is not the same as an empty list.
  EXPECT_TEXT_EQ(File(), "[]\r\n方案名=\r\n地址=3.3.3.3\r\n掩码=255.0.0.0\r\n网关=\r\n首选=\r\n备用=\r\n");
  ui.Click(刷新);
  EXPECT_TEXT_EQ(ui.State(列表框1).items, (std::vector<Text>{""}));
  FillBoxes({"9.9.9.9", "9.9.9.9", "9.9.9.9", "9.9.9.9", "9.9.9.9"});
  ui.SelectItem(列表框1, 0);
  EXPECT_TEXT_EQ(Boxes(), (std::vector<Text>{"3.3.3.3", "255.0.0.0", "", "", ""}));
}

TEST_F(IpProfilesTest, AFailedOrRefusedWriteIsReportedAndLeavesTheFileAsItWas) {
  const Text before = "[内网]\r\n方案名=内网\r\n地址=192.168.1.10\r\n";
  // A profile's name becomes one "[name]" line, so a "]" or a line end inside it could not be read
  // back as the same section.
  struct Case {
    const char* what;
    Text name;
    bool readOnly;
    int failedWrite;  // only this write of the six is refused (0: none)
  } cases[] = {
      {"a name with ]", "a]b", false, 0},
      {"a name with a line end", "a\r\nb", false, 0},
      {"only the fourth write refused", "内网", false, 4},
      {"a file that cannot be replaced (last: it stays so)", "内网", true, 0},
  };
  for (const Case& c : cases) {
    files.WriteFile(kPath, before);
    if (c.readOnly) profiles.FailWritesTo(kPath);
    profiles.FailReplaceNumber(c.failedWrite);
    FillBoxes({"5.5.5.5", "255.0.0.0", "", "", ""});
    ExpectFailed(Save(c.name));
    if (c.failedWrite == 0) {
      EXPECT_TEXT_EQ(File(), before) << c.what;
    }
  }
}

TEST_F(IpProfilesTest, AMissingKeyEmptiesItsBoxAndAMissingFileGivesAnEmptyList) {
  ui.Click(刷新);
  EXPECT_TRUE(ui.State(列表框1).items.empty());
  files.WriteFile(kPath, "[内网]\r\n地址=192.168.1.10\r\n掩码=255.255.255.0\r\n网关=192.168.1.1\r\n"
                         "备用=8.8.8.8\r\n");
  ui.Click(刷新);
  FillBoxes({"7.7.7.7", "7.7.7.7", "7.7.7.7", "7.7.7.7", "7.7.7.7"});
  ui.SelectItem(列表框1, 0);
  EXPECT_TEXT_EQ(Boxes(), (std::vector<Text>{"192.168.1.10", "255.255.255.0", "192.168.1.1", "",
                                             "8.8.8.8"}));
}

TEST_F(IpProfilesTest, FilesAsTheWindowsFunctionsOrAPersonWriteThemAndDamagedOnes) {
  // Blanks around section names, keys and values are dropped, so " [ 家里 ] " lists as 家里, and the
  // commented 地址 does not replace 10.0.0.5. A key above the first section belongs to no profile.
  // Leading zeros are read as decimal: 010 gives 10, not the octal 8.
  struct Case {
    const char* what;
    Text contents;
    std::vector<Text> names;
    Text firstAddress;  // 地址 of the first profile listed
  } cases[] = {
      {"as WritePrivateProfileString writes it", "[内网]\r\n方案名=内网\r\n地址=192.168.1.10\r\n", {"内网"}, "192.168.1.10"},
      {"blanks, comments, LF lines, no last line end",
       "; 我的方案\n\n [ 家里 ] \n 地址 = 10.0.0.5 \n;地址=1.1.1.1\n[公司]\n地址=172.16.0.9", {"家里", "公司"}, "10.0.0.5"},
      // An IP box holds an address or nothing, as the real one does.
      {"binary bytes", testing_support::Bytes("\x00\x01\xff\r\n[坏]\r\n地址=\x01\x02\r\n"), {"坏"}, ""},
      {"no section line", "地址=1.2.3.4\r\n", {}, ""},
      {"a 100 KB line", Text(100 * 1024, 'x') + "\r\n[长]\r\n地址=" + Text(100 * 1024, '9') + "\r\n", {"长"},
       ""},
      {"an address with leading zeros", "[零]\r\n地址=010.001.000.009\r\n", {"零"}, "10.1.0.9"},
  };
  for (const Case& c : cases) {
    files.WriteFile(kPath, c.contents);
    ui.Click(刷新);
    EXPECT_TEXT_EQ(ui.State(列表框1).items, c.names) << c.what;
    if (c.names.empty()) continue;
    ui.SelectItem(列表框1, 0);
    EXPECT_EQ(ui.IpBoxAddress(IP编辑框1), c.firstAddress) << c.what;
  }
}

TEST_F(IpProfilesTest, TheFileIsTheOneInTheProgramsFolder) {
  files.SetProgramFolder("D:\\工具\\Korvane");
  // A decoy in the former folder: it must neither change on saving nor contribute 别处 to the list.
  files.WriteFile(kPath, "[别处]\r\n地址=1.1.1.1\r\n");
  FillBoxes({"4.4.4.4", "", "", "", ""});
  ExpectSaved(Save("内网"));
  EXPECT_TRUE(files.HasFile("D:\\工具\\Korvane\\ipconfig.ini"));
  EXPECT_TEXT_EQ(File(kPath), "[别处]\r\n地址=1.1.1.1\r\n");
  ui.Click(刷新);
  EXPECT_TEXT_EQ(ui.State(列表框1).items, (std::vector<Text>{"内网"}));
}

TEST_F(IpProfilesTest, LoadIpProfileListFillsTheListSetsTheNameAndStartsOneDiscovery) {
  // Sections without keys are enough to be listed.
  files.WriteFile(kPath, "[甲]\r\n[乙]\r\n");
  ui.Type(方案名, "旧名字");
  korvane::LoadIpProfileList(program);
  EXPECT_TEXT_EQ(ui.State(列表框1).items, (std::vector<Text>{"甲", "乙"}));
  EXPECT_EQ(ui.State(列表框1).itemValues, (std::vector<int>{1, 2}));
  EXPECT_TEXT_EQ(ui.EditText(方案名), "内网");
  // The adapter box is filled from a worker thread, so the checks below must wait for it to end.
  ui.JoinThreads();
  // The worker's discovery found no adapter in the empty registry.
  EXPECT_TEXT_EQ(ui.State(组合框1).items, (std::vector<Text>{korvane::kNoAdapterFound}));
  EXPECT_EQ(ui.Focus(), IP编辑框1);
}

}  // namespace
