// The start-up sequence of MainWindow: what each box holds afterwards, and the order of its steps.
#include "frame/startup_sequence.h"

#include <mutex>
#include <thread>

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

  // The lookup service, two adapters, the host name, two profiles, an entry in each Run key and
  // the computer's WMI name.
  void SeedEverySource() {
    SetHost();
    backend.web.SetPage(kOwnPage, "<center>您的IP地址是：[x]><center>您的IP地址是：[8.8.4.4]</center>");
    backend.web.SetPage("http://lookup.test/ips.asp?ip=8.8.4.4&action=2",
                        "本站主数据：美国 谷歌123456789参考数据一：x123456789参考数据二：y</li></ul></td>");
    network.SetAdapters({Adapter("Realtek PCIe", 5, "00-E0-4C-12-34-56", "192.168.1.10"),
                         Adapter("Intel 82574L", 2, "00-1B-21-AA-BB-CC", "10.0.0.2")});
    network.SetHostName("KV-TEST");
    files.WriteFile("C:\\Korvane\\ipconfig.ini", "[家里]\r\n地址=1.2.3.4\r\n[公司]\r\n地址=5.6.7.8\r\n");
    registry.SetString(rt::kCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "用户项", "a.exe");
    registry.SetString(rt::kLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "本机项", "b.exe");
    backend.wmi.SetClass("Win32_ComputerSystem", {{{"Name", rt::WmiValue::OfText("KV-WMI")}}});
  }
};

TEST_F(StartupSequenceTest, FillsEveryBoxInTheOrderOfItsSteps) {
  SeedEverySource();

  // What the earlier steps have done when the hardware tree's first query runs, and that the
  // notification-area icon is not there yet.
  bool seen = false;
  backend.wmi.SetOnQuery([&](const Text&) {
    if (seen) return;
    seen = true;
    EXPECT_EQ(backend.web.Requests().size(), 2u);
    EXPECT_FALSE(Text_(编辑框5).empty());
    EXPECT_EQ(ui.State(列表框1).items.size(), 2u) << "profiles listed before";
    EXPECT_EQ(ui.State(超级列表框1).rows.size(), 2u) << "start-up list filled before";
    EXPECT_FALSE(backend.tray.Icon().has_value()) << "the icon comes last";
  });

  korvane::OnMainWindowCreated(program);
  ui.JoinThreads();
  ASSERT_TRUE(seen);

  EXPECT_EQ(backend.web.Requests(),
            (std::vector<Text>{kOwnPage, "http://lookup.test/ips.asp?ip=8.8.4.4&action=2"}));
  EXPECT_TEXT_EQ(ui.State(编辑框1).textHistory, (std::vector<Text>{"", "8.8.4.4"}));
  EXPECT_TEXT_EQ(Text_(编辑框9), "00-1B-21-AA-BB-CC") << "the last adapter's address stays";
  EXPECT_TEXT_EQ(Text_(编辑框6), "美国 谷歌");
  EXPECT_TEXT_EQ(Text_(标签1), "您的IP是8.8.4.4  欢迎您,来自美国 谷歌的朋友!");
  EXPECT_TEXT_EQ(Text_(计算机名_编辑框), "KV-TEST");
  EXPECT_EQ(program.globals.locationMainPos, 1);
  // "本站主数据", "：", "美国 谷歌" and "123456789" take 10 + 2 + 9 + 9 bytes before it.
  EXPECT_EQ(program.globals.locationRef1Pos, 31);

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
  EXPECT_FALSE(icon->icon.empty());
  EXPECT_TEXT_EQ(icon->tooltip, "KorvaneV3.0");
}

// Every call of the sequence that shows or fetches something, one line each, in the order made
// on the thread that runs the sequence (the discovery worker's own calls are left out).
// Consecutive equal lines are kept once.
class StepJournal {
 public:
  void Add(const Text& step) {
    if (std::this_thread::get_id() != sequenceThread_) return;
    std::lock_guard lock(mutex_);
    if (steps_.empty() || steps_.back() != step) steps_.push_back(step);
  }
  std::vector<Text> Steps() {
    std::lock_guard lock(mutex_);
    return steps_;
  }

 private:
  const std::thread::id sequenceThread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::vector<Text> steps_;
};

Text ControlName(rt::ComponentRef c) {
  for (const rt::ControlLayout& control : MainWindowLayout().controls) {
    if (control.id == c.control) return control.name;
  }
  return c.control == 0 ? "MainWindow" : "control " + rt::ToText(c.control);
}

// A capability that passes every call on to the real one and notes some of them in the journal.
template <class Capability>
class Journaled : public Capability {
 public:
  Journaled(Capability& real, StepJournal& journal) : real_(real), journal_(journal) {}

 protected:
  Capability& real_;
  StepJournal& journal_;
};

class JournalWindows final : public Journaled<rt::Windows> {
 public:
  using Journaled::Journaled;
  void RegisterExitRoutine(std::function<void()> r) override { real_.RegisterExitRoutine(std::move(r)); }
  void LoadStartWindow(const rt::WindowLayout& l) override { real_.LoadStartWindow(l); }
  void LoadWindow(const rt::WindowLayout& l, rt::ComponentRef p, bool m) override { real_.LoadWindow(l, p, m); }
  void DestroyComponent(rt::ComponentRef c) override { real_.DestroyComponent(c); }
  void RunMessageLoop() override { real_.RunMessageLoop(); }
  void ExitProgram(int code) override { real_.ExitProgram(code); }
  void StartThread(std::function<void()> routine) override {
    journal_.Add("thread started");
    real_.StartThread(std::move(routine));
  }
  void ProcessPendingEvents() override { real_.ProcessPendingEvents(); }
  void FocusComponent(rt::ComponentRef c) override { real_.FocusComponent(c); }
  void BringToFront(rt::ComponentRef c) override { real_.BringToFront(c); }
  int ShowMessage(const Text& t, int f, const Text& title) override { return real_.ShowMessage(t, f, title); }
  Text GetText(rt::ComponentRef c) override { return real_.GetText(c); }
  void SetText(rt::ComponentRef c, const Text& t) override {
    journal_.Add(ControlName(c) + " := " + t);
    real_.SetText(c, t);
  }
  int GetInt(rt::ComponentRef c, rt::IntProperty p) override { return real_.GetInt(c, p); }
  void SetInt(rt::ComponentRef c, rt::IntProperty p, int v) override { real_.SetInt(c, p, v); }
  void EditAppendText(rt::ComponentRef c, const Text& t) override {
    journal_.Add(ControlName(c) + " += lines");
    real_.EditAppendText(c, t);
  }
  rt::ByteArray WindowIcon(rt::ComponentRef w) override { return real_.WindowIcon(w); }
  int ScreenWidth() override { return real_.ScreenWidth(); }
  int ScreenHeight() override { return real_.ScreenHeight(); }
  rt::NativeWindow WindowHandle(rt::ComponentRef w) override { return real_.WindowHandle(w); }
  void SetWindowOpacity(rt::NativeWindow w, int a) override { real_.SetWindowOpacity(w, a); }
  void SetVisualStyle(int on) override { real_.SetVisualStyle(on); }
  void LockEffectOn() override { real_.LockEffectOn(); }
  void LockEffectOff() override { real_.LockEffectOff(); }
  void ReportRuntimeError(int code) override { real_.ReportRuntimeError(code); }
};

class JournalWeb final : public Journaled<rt::Web> {
 public:
  using Journaled::Journaled;
  rt::ByteArray HttpGetBytes(const Text& url) override {
    journal_.Add("fetch " + url);
    return real_.HttpGetBytes(url);
  }
};

class JournalNetwork final : public Journaled<rt::Network> {
 public:
  using Journaled::Journaled;
  korvane::Array<rt::AdapterInfo> ListNetworkAdapters() override {
    journal_.Add("list adapters");
    return real_.ListNetworkAdapters();
  }
  Text LocalHostName() override {
    journal_.Add("host name");
    return real_.LocalHostName();
  }
};

class JournalListBoxes final : public Journaled<rt::ListBoxes> {
 public:
  using Journaled::Journaled;
  void ListBoxClear(rt::ComponentRef c) override {
    journal_.Add(ControlName(c) + " cleared");
    real_.ListBoxClear(c);
  }
  void ListBoxAddItem(rt::ComponentRef c, const Text& t, int v) override {
    journal_.Add(ControlName(c) + " + " + t);
    real_.ListBoxAddItem(c, t, v);
  }
  Text ListBoxItemText(rt::ComponentRef c, int i) override { return real_.ListBoxItemText(c, i); }
};

class JournalListViews final : public Journaled<rt::ListViews> {
 public:
  using Journaled::Journaled;
  void ListViewClear(rt::ComponentRef c) override {
    journal_.Add(ControlName(c) + " cleared");
    real_.ListViewClear(c);
  }
  int ListViewInsertItem(rt::ComponentRef c, const Text& t, int position) override {
    journal_.Add(ControlName(c) + " + " + t);
    return real_.ListViewInsertItem(c, t, position);
  }
  void ListViewSetCellText(rt::ComponentRef c, int i, int column, const Text& t) override {
    journal_.Add(ControlName(c) + " cell " + t);
    real_.ListViewSetCellText(c, i, column, t);
  }
  int ListViewSelectedIndex(rt::ComponentRef c) override { return real_.ListViewSelectedIndex(c); }
};

class JournalTreeViews final : public Journaled<rt::TreeViews> {
 public:
  using Journaled::Journaled;
  int TreeItemCount(rt::ComponentRef c) override { return real_.TreeItemCount(c); }
  int TreeAddItem(rt::ComponentRef c, int parent, const Text& caption) override {
    journal_.Add(ControlName(c) + " items added");
    return real_.TreeAddItem(c, parent, caption);
  }
};

class JournalTray final : public Journaled<rt::Tray> {
 public:
  using Journaled::Journaled;
  void SetTrayIcon(rt::ComponentRef w, const rt::ByteArray& icon, const Text& tooltip) override {
    journal_.Add("tray icon " + tooltip);
    real_.SetTrayIcon(w, icon, tooltip);
  }
  void PopupMenu(rt::ComponentRef w, rt::ComponentRef menu) override { real_.PopupMenu(w, menu); }
};

TEST_F(StartupSequenceTest, RunsItsStepsInTheirOrder) {
  SeedEverySource();

  StepJournal journal;
  JournalWindows windows(backend.windows, journal);
  JournalWeb web(backend.web, journal);
  JournalNetwork adapters(backend.network, journal);
  JournalListBoxes listBoxes(backend.listBoxes, journal);
  JournalListViews listViews(backend.listViews, journal);
  JournalTreeViews treeViews(backend.treeViews, journal);
  JournalTray tray(backend.tray, journal);
  rt::Backend real = backend.Get();
  const rt::Backend recorded{.windows = windows, .comboBoxes = real.comboBoxes, .listBoxes = listBoxes,
                             .listViews = listViews, .treeViews = treeViews, .grids = real.grids,
                             .tray = tray, .canvas = real.canvas, .fileDialogs = real.fileDialogs,
                             .registry = real.registry, .processes = real.processes, .files = real.files,
                             .profileFiles = real.profileFiles, .web = web, .wmi = real.wmi,
                             .console = real.console, .random = real.random, .hooks = real.hooks,
                             .network = adapters, .database = real.database};
  korvane::Program p(recorded);
  korvane::InitGlobals(p.globals);

  korvane::OnMainWindowCreated(p);
  ui.JoinThreads();

  EXPECT_TEXT_EQ(journal.Steps(), (std::vector<Text>{
      "编辑框1 := ",                                   // 1
      "fetch " + Text(kOwnPage),                       // 2
      "编辑框1 := 8.8.4.4",                            // 3
      "list adapters",                                 // 4
      "编辑框9 := 00-E0-4C-12-34-56",                  // 5
      "编辑框9 := 00-1B-21-AA-BB-CC",
      "fetch http://lookup.test/ips.asp?ip=8.8.4.4&action=2",  // 6
      "编辑框6 := 美国 谷歌",
      "标签1 := 您的IP是8.8.4.4  欢迎您,来自美国 谷歌的朋友!",  // 7
      "host name",                                     // 8
      "计算机名_编辑框 := KV-TEST",
      "list adapters",                                 // 9
      "编辑框5 := ",                                   // 10
      "编辑框5 += lines",
      "列表框1 cleared",                               // 11
      "列表框1 + 家里",
      "列表框1 + 公司",
      "方案名 := 内网",
      "thread started",
      "超级列表框1 cleared",                           // 12
      "超级列表框1 + 用户项",
      "超级列表框1 cell a.exe",
      "超级列表框1 + 本机项",
      "超级列表框1 cell b.exe",
      "树型框1 items added",                           // 13
      "tray icon KorvaneV3.0",                         // 14
  }));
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
