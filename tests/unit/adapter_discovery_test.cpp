#include <atomic>
#include <condition_variable>
#include <thread>

#include "adapter_fixture.h"
#include "net/adapter_discovery.h"
#include "net/apply_settings.h"

namespace {

using namespace testing_support;
using namespace ui::main;

// Holds the connection name that many of the seeded adapters use, so a candidate that reaches the
// ipconfig step is listed.
const char* kOutput = "Ethernet adapter 本地连接:\r\n";

// Subkeys are tried in order from 0000, and the first one that fails ends the scan: with 0002
// absent, 0003 is not reached although it is complete.
TEST_F(AdapterTest, ScanStopsAtTheFirstGapOrMissingUpperBind) {
  Seed({"0000", "Adapter A", "{A}", "PCI\\VEN_A", "本地连接"});
  Seed({"0001", "Adapter B", "{B}", "PCI\\VEN_B", "本地连接"});
  Seed({"0003", "Adapter D", "{D}", "PCI\\VEN_D", "本地连接"});  // after the gap at 0002
  IpconfigPrints(kOutput);
  korvane::DiscoverAdapters(program);
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"Adapter A", "Adapter B"}));
  // The index stays at the subkey that ended the scan, here 0002.
  EXPECT_EQ(program.globals.classSubkeyIndex, 2);

  // A subkey without Linkage\UpperBind ends the scan as a missing one does.
  Seed({"0002", "Adapter C", "{C}", "PCI\\VEN_C", "本地连接", "ethernet", false});
  // Now 0003 no longer lies behind a gap, so the missing UpperBind of 0002 alone keeps C and D
  // out. Two names rather than four also show that a new discovery replaces the old list.
  korvane::DiscoverAdapters(program);
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"Adapter A", "Adapter B"}));
}

// Number 7 must be looked up as 0007 and 10 as 0010. Only 0010 is an ethernet adapter, so it is
// listed only if the padding is right on both sides of the step to two digits.
TEST_F(AdapterTest, SubkeyNamesArePaddedToFourDigits) {
  for (int n = 0; n <= 11; ++n) {
    std::string digits = std::to_string(n);
    std::string subkey = std::string(4 - digits.size(), '0') + digits;
    Seed({subkey, "NIC " + subkey, "{" + subkey + "}", "ID" + subkey, "本地连接", n == 10 ? "ethernet" : "wan"});
  }
  IpconfigPrints(kOutput);
  korvane::DiscoverAdapters(program);
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"NIC 0010"}));
  // The index counts scanned subkeys, not candidates: 0000 to 0011 all exist, so the scan ends at
  // 12 with one adapter listed.
  EXPECT_EQ(program.globals.classSubkeyIndex, 12);
}

// LowerRange is compared whole and with case, so a list that contains ethernet, a capital E, a
// missing value and an empty one all fail. The last range belongs to n = 4, hence {4}.
TEST_F(AdapterTest, OnlyAnExactLowerRangeOfEthernetIsACandidate) {
  const char* ranges[] = {"ethernet,wan", "Ethernet", nullptr, "", "ethernet"};
  for (int n = 0; n < 5; ++n) {
    Seed({"000" + std::to_string(n), "NIC" + std::to_string(n), "{" + std::to_string(n) + "}",
          "ID" + std::to_string(n), "本地连接", ranges[n]});
  }
  IpconfigPrints(kOutput);
  korvane::DiscoverAdapters(program);
  ASSERT_EQ(program.globals.candidateGuids.Count(), 1);
  // The program's arrays count from 1, while combo box items count from 0.
  EXPECT_TEXT_EQ(program.globals.candidateGuids[1], "{4}");
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"NIC4"}));
}

// The size of devcon's output decides, not its content: 27 and 29 bytes of the same letter pass,
// and so does an empty file.
TEST_F(AdapterTest, DevconOutputOfExactlyTwentyEightBytesDropsTheCandidate) {
  struct Case {
    std::size_t size;
    bool listed;
  } cases[] = {{27, true}, {28, false}, {29, true}, {0, true}};
  for (const Case& c : cases) {
    Seed({"0000", "Adapter", "{A}", "PCI\\VEN_A", "本地连接"});
    IpconfigPrints(kOutput);
    DevconPrints("PCI\\VEN_A", std::string(c.size, 'x'));
    // The command log keeps growing over the cases, so each case counts from where the last one
    // ended.
    std::size_t before = processes.Commands().size();
    korvane::DiscoverAdapters(program);
    EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{c.listed ? "Adapter" : "未发现网卡信息"}));
    // ipconfig runs only for a candidate that passes the device test.
    EXPECT_EQ(processes.Commands().size() - before, c.listed ? 2u : 1u) << c.size;
    // The scratch file is gone whether the candidate was listed or dropped after devcon.
    EXPECT_FALSE(files.HasFile(kScratch)) << c.size;
  }
}

// The second adapter is dropped for its 28 bytes, and the arrays must close the gap as the box
// does: item 1 of the box, Third, belongs to element 2 of the arrays. A slot left for the dropped
// adapter would give Third the settings of another one.
TEST_F(AdapterTest, ListedAdaptersStayParallelToTheBox) {
  Seed({"0000", "First", "{1}", "ID1", "本地连接"});
  Seed({"0001", "Second", "{2}", "ID2", "本地连接 2"});
  Seed({"0002", "Third", "{3}", "ID3", "本地连接 3"});
  DevconPrints("ID2", std::string(28, ' '));
  IpconfigPrints("Ethernet adapter 本地连接:\r\nEthernet adapter 本地连接 2:\r\nEthernet adapter 本地连接 3:\r\n");
  korvane::DiscoverAdapters(program);
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"First", "Third"}));
  const auto& g = program.globals;
  ASSERT_EQ(g.adapterGuids.Count(), 2);
  EXPECT_TEXT_EQ(g.adapterGuids[1], "{1}");
  EXPECT_TEXT_EQ(g.adapterGuids[2], "{3}");
  EXPECT_TEXT_EQ(g.adapterDeviceIds[2], "ID3");
  EXPECT_EQ(ui.ComboSelectedIndex(组合框1), 0);
  EXPECT_EQ(ui.Focus(), IP编辑框1);
  // Element 3 is present with two adapters listed, so this array does not follow the box.
  EXPECT_TEXT_EQ(g.adapterKeyPrefixes[3], kInterfacesKey);
  // Both tools write to the same file, devcon first, so its output has to be read before
  // ipconfig's replaces it.
  EXPECT_EQ(CommandLines()[0], "cmd /c devcon find \"ID1\" >C:\\Temp\\FindD.net");
  EXPECT_EQ(CommandLines()[1], "cmd /c ipconfig >C:\\Temp\\FindD.net");
  // Each command must be waited for, because its result is read from the file once it has ended.
  for (const auto& c : processes.Commands()) {
    EXPECT_TRUE(c.wait);
    EXPECT_EQ(c.showMode, rt::kShowHidden);
  }
}

// The connection name may occur anywhere in the output, so Short is listed although its own
// connection is not there. Absent shows that a name found nowhere still fails.
TEST_F(AdapterTest, ConnectionTestIsASubstringTest) {
  // The output names only "本地连接 2", which holds "本地连接" too.
  Seed({"0000", "Short", "{S}", "IDS", "本地连接"});
  Seed({"0001", "Absent", "{X}", "IDX", "无线连接"});
  IpconfigPrints("Ethernet adapter 本地连接 2:\r\n");
  korvane::DiscoverAdapters(program);
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"Short"}));
}

// The connection's name is sought as it is, letter case counting, in ipconfig's output up to its
// first zero byte.
TEST_F(AdapterTest, TheConnectionNameMustStandInTheOutputBeforeItsFirstZeroByteInItsOwnCase) {
  using namespace std::string_literals;
  const struct {
    const char* what;
    std::string output;
    bool listed;
  } cases[] = {
      {"as it is", "Ethernet adapter Local Area Connection:\r\n", true},
      {"in other letters", "Ethernet adapter local area connection:\r\n", false},
      {"in capitals", "Ethernet adapter LOCAL AREA CONNECTION:\r\n", false},
      {"after a zero byte", "Windows IP Configuration\r\n\0Ethernet adapter Local Area Connection:\r\n"s, false},
      {"before a zero byte", "Ethernet adapter Local Area Connection:\r\n\0garbage"s, true},
  };
  Seed({"0000", "Intel PRO/1000", "{L}", "PCI\\VEN_8086", "Local Area Connection"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IpconfigPrints(c.output);
    korvane::DiscoverAdapters(program);
    EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{c.listed ? "Intel PRO/1000" : "未发现网卡信息"}));
    EXPECT_EQ(program.globals.adapterGuids.Count(), c.listed ? 1 : 0);
  }
}

// Nothing is seeded, so the scan ends at 0000 and no tool runs. The address boxes are still
// emptied, which box 3 proves because it was filled beforehand.
TEST_F(AdapterTest, NothingListedLeavesTheNotFoundItemSelectedAndTheStatusAlone) {
  ui.SetTransparentLabelCaption(透明标签1, "之前");
  ui.SetIpBoxAddress(IP编辑框3, "10.0.0.1");
  files.WriteFile(kScratch, std::string(33, 'x'));  // a refresh's last output
  korvane::DiscoverAdapters(program);
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"未发现网卡信息"}));
  EXPECT_EQ(ui.ComboSelectedIndex(组合框1), 0);
  EXPECT_EQ(ui.Focus(), IP编辑框1);
  for (auto box : {IP编辑框1, IP编辑框2, IP编辑框3, IP编辑框4, IP编辑框5}) EXPECT_TEXT_EQ(ui.IpBoxAddress(box), "");
  EXPECT_TEXT_EQ(ui.TransparentLabelCaption(透明标签1), "之前");
  EXPECT_TRUE(program.globals.adapterGuids.Empty());
  EXPECT_EQ(files.FileSize(kScratch), 33);  // no candidate: the file is kept
}

// A double quote would end the quoted argument, cmd expands %PATH% even inside quotes, and a line
// break would end the command. An ampersand inside the quotes is plain text, so the last adapter
// is kept.
TEST_F(AdapterTest, DeviceIdsThatWouldChangeTheCommandLineArePassedOver) {
  const char* unsafe[] = {"PCI\\VEN\" & del x", "PCI\\%PATH%", "PCI\\A\r\nB"};
  int n = 0;
  for (const char* id : unsafe) Seed({"000" + std::to_string(n++), "Bad", "{B}", id, "本地连接"});
  Seed({"0003", "Good", "{G}", "PCI\\VEN_8086&DEV_100E", "本地连接"});
  IpconfigPrints(kOutput);
  korvane::DiscoverAdapters(program);
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"Good"}));
  // Two commands in all: none was run for the three ids passed over.
  EXPECT_EQ(CommandLines(), (std::vector<std::string>{
                                "cmd /c devcon find \"PCI\\VEN_8086&DEV_100E\" >C:\\Temp\\FindD.net",
                                "cmd /c ipconfig >C:\\Temp\\FindD.net"}));
}

// The counterpart of the test with no candidate, where the file is kept: here a candidate exists,
// so the old file is removed even though no tool ran.
TEST_F(AdapterTest, ACandidatePassedOverForItsDeviceIdStillRemovesTheScratchFile) {
  Seed({"0000", "Bad", "{B}", "PCI\\%PATH%", "本地连接"});
  files.WriteFile(kScratch, std::string(33, 'x'));  // a refresh tick's last output
  IpconfigPrints(kOutput);
  korvane::DiscoverAdapters(program);
  EXPECT_TRUE(CommandLines().empty());
  EXPECT_FALSE(files.HasFile(kScratch));
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"未发现网卡信息"}));
}

// Were the first output reused, Second would be missing, since its connection shows only in the
// second one.
TEST_F(AdapterTest, IpconfigsOutputIsReadAfreshForEachCandidate) {
  Seed({"0000", "First", "{A}", "IDA", "连接甲"});
  Seed({"0001", "Second", "{B}", "IDB", "连接乙"});
  IpconfigPrints("Ethernet adapter 连接甲:\r\n");
  // The first ipconfig finds the counter at 0 and leaves the output alone; the second finds 1 and
  // swaps it before the tool writes. Devcon lines fail the first condition and are not counted.
  duringCommand = [this](const std::string& line) {
    // From the second ipconfig on, only the second connection shows.
    if (line.rfind("cmd /c ipconfig", 0) == 0 && ipconfigRuns++ == 1) {
      // The fixture calls this hook before it locks toolMutex, so taking that lock in here cannot
      // deadlock.
      IpconfigPrints("Ethernet adapter 连接乙:\r\n");
    }
  };
  korvane::DiscoverAdapters(program);
  EXPECT_EQ(ipconfigRuns, 2);
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"First", "Second"}));
  EXPECT_TEXT_EQ(program.globals.ipconfigOutput, "Ethernet adapter 连接乙:\r\n");
}

// A folder that cmd would read as more than one word, or as more than a file name, is quoted.
TEST_F(AdapterTest, AScratchFolderCmdWouldSplitIsQuotedForTheRedirection) {
  // A space, an ampersand, parentheses and a caret each call for quotes. The last folder has none
  // of these, and its Chinese characters alone leave it unquoted.
  const struct {
    const char* folder;
    const char* redirect;
  } cases[] = {
      {"C:\\Users\\Li Lei\\Temp\\", ">\"C:\\Users\\Li Lei\\Temp\\FindD.net\""},
      {"C:\\Users\\A&B\\Temp\\", ">\"C:\\Users\\A&B\\Temp\\FindD.net\""},
      {"C:\\Users\\x(1)\\Temp\\", ">\"C:\\Users\\x(1)\\Temp\\FindD.net\""},
      {"C:\\Users\\a^b\\Temp\\", ">\"C:\\Users\\a^b\\Temp\\FindD.net\""},
      {"C:\\Users\\李雷\\Temp\\", ">C:\\Users\\李雷\\Temp\\FindD.net"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    // The count before the discovery is also the index of its first command, the devcon one
    // checked below.
    const std::size_t first = processes.Commands().size();
    files.SetSpecialFolder(rt::kTempFolder, testing_support::Gbk(c.folder));
    Seed({"0000", "Adapter", "{A}", "ID", "本地连接"});
    IpconfigPrints(kOutput);
    korvane::DiscoverAdapters(program);
    EXPECT_TEXT_EQ(CommandLines().at(first),
                   testing_support::Gbk("cmd /c devcon find \"ID\" " + std::string(c.redirect)));
  }
}

// The worker's discovery holds its turn; the user-interface thread never waits for it.
class DiscoveryExclusion : public AdapterTest {
 protected:
  // The hook stops any thread that runs devcon, so until Release this thread must not start a
  // discovery that gets that far.
  void HoldWorkerInsideDevcon() {
    duringDevconFind = [this] { HoldHere(); };
  }
  // Holds the calling thread until Release.
  void HoldHere() {
    // Waiting gives up the mutex, so WaitUntilInside can read the flag meanwhile. The condition
    // guards against wake-ups without cause.
    std::unique_lock lock(latchMutex);
    inside = true;
    latch.notify_all();
    latch.wait(lock, [this] { return released; });
  }
  // Returns at once if the worker has already arrived, so it does not matter which thread is
  // first.
  void WaitUntilInside() {
    std::unique_lock lock(latchMutex);
    latch.wait(lock, [this] { return inside; });
  }
  void Release() {
    {
      // Set under the mutex: otherwise the change could fall between the waiter's check and its
      // sleep, and the wake-up would be lost.
      std::lock_guard lock(latchMutex);
      released = true;
    }
    latch.notify_all();
  }
  // Guards both flags, which are not reset, so a test can hold a thread once.
  std::mutex latchMutex;
  std::condition_variable latch;
  bool inside = false;
  bool released = false;
};

TEST_F(DiscoveryExclusion, ATickDuringTheWorkersRunWaitsForALaterTick) {
  Seed({"0000", "Worker's", "{A}", "IDA", "本地连接"});
  IpconfigPrints(kOutput);
  korvane::RefreshAdapterPanel(program);
  HoldWorkerInsideDevcon();
  ui.StartThread([this] { korvane::AdapterDiscoveryThread(program); });
  // Without this the tick could come before the worker has its turn and make the discovery itself.
  WaitUntilInside();

  // The worker stands still from here, so a higher count could come only from this thread.
  std::size_t before = processes.Commands().size();
  EXPECT_TRUE(ui.TickTimer(时钟1));            // returns at once
  ui.SelectItem(组合框1, 0);                  // does nothing while the worker runs
  korvane::ApplyIpSettings(program);
  EXPECT_EQ(processes.Commands().size(), before);  // no tool ran for the user-interface thread
  EXPECT_EQ(ui.TimerInterval(时钟1), 1000);    // the timer goes on

  duringDevconFind = nullptr;
  Release();
  ui.JoinThreads();
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"Worker's"}));

  // The new name tells a discovery made by the later tick from the worker's list, which would
  // still say Worker's.
  registry.SetString(rt::kLocalMachine, kClassKey + "0000", "DriverDesc", "Tick's");
  IpconfigPrints(std::string(kOutput) + "more");
  EXPECT_TRUE(ui.TickTimer(时钟1));
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"Tick's"}));
  // The tick that got its turn stops the timer, unlike the one passed over.
  EXPECT_EQ(ui.TimerInterval(时钟1), 0);
}

TEST_F(DiscoveryExclusion, SavePressedWhileTheWorkerIsBetweenTwoCandidatesDoesNothing) {
  Seed({"0000", "First", "{A}", "IDA", "本地连接"});
  Seed({"0001", "Second", "{B}", "IDB", "本地连接"});
  registry.SetNumber(rt::kLocalMachine, kInterfacesKey + "{A}", "EnableDHCP", 1);
  IpconfigPrints(kOutput);
  korvane::DiscoverAdapters(program);  // an earlier discovery listed both, the first selected
  ui.Type(IP编辑框1, "10.9.9.9");
  const std::size_t firstRun = processes.Commands().size();
  // Starts after the earlier discovery, so 2 means the worker's second candidate.
  int finds = 0;
  duringDevconFind = [&] {
    // Hold the worker at its second candidate, once the first is listed again.
    if (++finds == 2) HoldHere();
  };
  ui.StartThread([this] { korvane::AdapterDiscoveryThread(program); });
  WaitUntilInside();
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"First"}));
  ui.SelectItem(组合框1, 0);  // the user picks the listed adapter: its handler waits
  const std::size_t before = processes.Commands().size();
  ui.Click(修改_按钮);
  EXPECT_EQ(processes.Commands().size(), before);
  // The typed address did not reach the registry either: while the list is half rebuilt, the press
  // is dropped, not kept for later.
  EXPECT_FALSE(registry.Value(rt::kLocalMachine, kInterfacesKey + "{A}", "IPAddress").has_value());
  EXPECT_EQ(ui.TimerInterval(时钟1), 0);
  Release();
  // The hook refers to the local counter, so the worker must have ended before the hook is
  // cleared.
  ui.JoinThreads();
  duringDevconFind = nullptr;
  // Proves the worker had already run commands when the button was pressed.
  EXPECT_GT(before, firstRun);
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(DiscoveryExclusion, AWorkerWaitsForTheTicksDiscoveryToEnd) {
  Seed({"0000", "Adapter", "{A}", "IDA", "本地连接"});
  IpconfigPrints(kOutput);
  korvane::RefreshAdapterPanel(program);
  std::atomic<int> discoveries{0};  // devcon finds: one per discovery of the one candidate
  // Written only by the hook's first call, on this thread, so it can be a plain bool, while both
  // threads change the counter.
  bool workerRanDuringTheTick = false;
  duringDevconFind = [&] {
    // The worker's own find passes straight through; otherwise it would start another worker.
    if (discoveries++ != 0) return;
    // Inside the tick's discovery on this thread: a worker asks for its turn meanwhile.
    ui.StartThread([this] { korvane::AdapterDiscoveryThread(program); });
    // Gives the worker up to about 100 ms (50 times 2) to break in. A count above 1 would mean its
    // devcon ran before the tick's discovery ended.
    for (int i = 0; i < 50 && !workerRanDuringTheTick; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      workerRanDuringTheTick = discoveries.load() > 1;
    }
  };
  EXPECT_TRUE(ui.TickTimer(时钟1));
  EXPECT_FALSE(workerRanDuringTheTick);  // (once the tick is over, the worker's turn comes)
  ui.JoinThreads();
  EXPECT_EQ(discoveries.load(), 2);  // the worker made its discovery after the tick's
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"Adapter"}));
}

TEST_F(DiscoveryExclusion, ARefreshNestedInATicksDiscoveryDoesNothing) {
  Seed({"0000", "First", "{A}", "IDA", "本地连接"});
  Seed({"0001", "Second", "{B}", "IDB", "本地连接"});
  IpconfigPrints(std::string(kOutput) + "more");
  korvane::RefreshAdapterPanel(program);
  int finds = 0;
  duringDevconFind = [&] {
    // This click comes on the thread that already has the discovery's turn, so a handler that
    // waited for the turn would wait for itself.
    if (++finds == 2) ui.Click(按钮62);  // the first adapter is listed by now
  };
  EXPECT_TRUE(ui.TickTimer(时钟1));
  // A nested refresh that went ahead and emptied the box would have lost First.
  EXPECT_TEXT_EQ(ComboItems(), (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(program.globals.adapterGuids.Count(), 2);
  EXPECT_EQ(ui.TimerInterval(时钟1), 0);
}

std::vector<std::string> Texts(const korvane::Array<rt::Text>& array) {
  return std::vector<std::string>(array.begin(), array.end());
}

TEST_F(DiscoveryExclusion, HandlersRacingTheWorkerNeitherDeadlockNorCorruptTheArrays) {
  for (int n = 0; n < 4; ++n) {
    Seed({"000" + std::to_string(n), "NIC" + std::to_string(n), "{" + std::to_string(n) + "}",
          "ID" + std::to_string(n), "本地连接"});
  }
  IpconfigPrints(std::string(kOutput) + "padding");
  for (int round = 0; round < 20; ++round) {
    ui.StartThread([this] { korvane::AdapterDiscoveryThread(program); });
    for (int i = 0; i < 50; ++i) {
      ui.SelectItem(组合框1, i % 4);
      ui.TickTimer(时钟1);
      if (i % 10 == 0) korvane::RefreshAdapterPanel(program);
    }
    ui.JoinThreads();

    // What the round left, with no discovery run to tidy up: the last discovery's list and
    // arrays whole and parallel. A refresh whose tick is still to come has emptied the box and
    // left the arrays, unless the worker's discovery ran after it.
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<std::string> listed = {"NIC0", "NIC1", "NIC2", "NIC3"};
    if (ui.TimerInterval(时钟1) == 0 || !ComboItems().empty()) {
      EXPECT_TEXT_EQ(ComboItems(), listed);
    }
    EXPECT_TEXT_EQ(Texts(program.globals.adapterGuids), (std::vector<std::string>{"{0}", "{1}", "{2}", "{3}"}));
    EXPECT_TEXT_EQ(Texts(program.globals.adapterDeviceIds), (std::vector<std::string>{"ID0", "ID1", "ID2", "ID3"}));
    EXPECT_TRUE(ui.RuntimeErrors().empty());
  }
}

}  // namespace
