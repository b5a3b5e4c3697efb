// The service page: 开始优化's run over the service table, 还原系统默认服务, and the restore batch
// that ships beside the program.
#include <fstream>
#include <set>
#include <sstream>

#include "optimize/service_optimizer.h"
#include "test_support.h"

namespace {

using namespace testing_support;
using namespace ui::main;

struct Step {
  std::string line;     // GBK
  std::string command;  // GBK
};

std::string ReadSourceFile(const std::string& path) {
  std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every step of one run as it must be, written down apart from the program's table.
std::vector<Step> ExpectedRun() {
  std::vector<Step> steps;
  std::istringstream lines(ReadSourceFile("tests/data/service_run.tsv"));
  for (std::string row; std::getline(lines, row);) {
    if (row.empty() || row[0] == '#') continue;
    const std::size_t tab = row.find('\t');
    steps.push_back({Gbk(row.substr(0, tab)), Gbk(row.substr(tab + 1))});
  }
  return steps;
}

std::vector<std::string> Lines(const std::vector<Step>& steps) {
  std::vector<std::string> lines;
  for (const Step& step : steps) lines.push_back(step.line);
  return lines;
}

// The service a command line names: its third word.
std::string ServiceOf(const std::string& command) {
  std::istringstream words(command);
  std::string sc, verb, key;
  words >> sc >> verb >> key;
  return key;
}

// The first step of every service sets its start type; the second (if any) stops or starts it.
bool OpensAService(const Step& step) { return step.command.rfind("sc config ", 0) == 0; }

class ServiceRunTest : public ProgramTest {
 protected:
  struct AtCommand {
    std::string command;
    std::size_t lines;     // lines in 列表框2 when it started
    std::string lastLine;  // the line added last before it
    std::size_t messages;  // message boxes shown before it
  };

  ServiceRunTest() {
    processes.SetCommandScript([this](rt::headless::HeadlessFiles&, const rt::Text& command) {
      const auto items = ui.State(列表框2).items;
      seen.push_back({command, items.size(), items.empty() ? "" : items.back(), ui.Messages().size()});
      return commandsStart;
    });
    ui.SetPendingEvents([this] { pendingAt.push_back(processes.Commands().size()); });
  }

  std::vector<std::string> Commands() {
    std::vector<std::string> commands;
    for (const auto& record : processes.Commands()) commands.push_back(record.commandLine);
    return commands;
  }

  const std::vector<Step> expected = ExpectedRun();
  std::vector<AtCommand> seen;
  std::vector<std::size_t> pendingAt;  // commands started when pending events were let through
  bool commandsStart = true;
};

TEST_F(ServiceRunTest, ARunAddsEveryLineRightBeforeItsCommandHiddenAndWaitedFor) {
  ASSERT_EQ(expected.size(), 130u);
  ui.Click(按钮9);

  ASSERT_EQ(seen.size(), expected.size());
  const auto records = processes.Commands();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + Utf8(expected[i].command));
    EXPECT_TEXT_EQ(seen[i].command, expected[i].command);
    EXPECT_EQ(seen[i].lines, i + 1);
    EXPECT_TEXT_EQ(seen[i].lastLine, expected[i].line);
    EXPECT_EQ(seen[i].messages, 0u);
    EXPECT_TRUE(records[i].wait);
    EXPECT_EQ(records[i].showMode, rt::kShowHidden);
  }
  EXPECT_TEXT_EQ(ui.State(列表框2).items, Lines(expected));

  // Pending events are let through once before each service, never between its steps.
  std::vector<std::size_t> serviceStarts;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (OpensAService(expected[i])) serviceStarts.push_back(i);
  }
  EXPECT_EQ(serviceStarts.size(), 79u);
  EXPECT_EQ(pendingAt, serviceStarts);

  const auto messages = ui.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TEXT_EQ(messages[0].text, "清理完毕！稍后请手动重启计算机生效");
  EXPECT_EQ(messages[0].flags, 0);
  EXPECT_TEXT_EQ(messages[0].title, "");
}

TEST_F(ServiceRunTest, TheEdgesOfTheRun) {
  ui.Click(按钮9);
  const auto lines = ui.State(列表框2).items;
  const auto commands = Commands();
  ASSERT_EQ(lines.size(), 130u);
  ASSERT_EQ(commands.size(), 130u);
  EXPECT_TEXT_EQ(lines[0], "正在设置该服务为禁止Alerter");
  EXPECT_TEXT_EQ(lines[1], "正在停用Alerter");
  EXPECT_TEXT_EQ(lines[129], "正在将如下服务调整为自动Workstation");
  EXPECT_TEXT_EQ(commands[0], "sc config Alerter start= disabled");
  EXPECT_TEXT_EQ(commands[1], "sc stop Alerter");
  EXPECT_TEXT_EQ(commands[129], "sc config lanmanworkstation start= auto");
  EXPECT_TEXT_EQ(lines[102], "正在将如下服务调整为自动Application Layer Gateway Service");
  EXPECT_TEXT_EQ(commands[102], "sc config ALG start= auto");

  struct Case {
    const char* key;
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {"Netman", {"sc config Netman start= demand", "sc start Netman"}},
      {"RasMan", {"sc config RasMan start= demand", "sc start RasMan"}},
      {"SSDPSRV", {"sc config SSDPSRV start= demand", "sc start SSDPSRV"}},
      {"TapiSrv", {"sc config TapiSrv start= demand", "sc start TapiSrv"}},
      {"AppMgmt", {"sc config AppMgmt start= demand", "sc stop AppMgmt"}},
      {"WmiApSrv", {"sc config WmiApSrv start= demand", "sc stop WmiApSrv"}},
      {"W32Time", {"sc config W32Time start= disabled", "sc stop W32Time"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> naming;
    for (const auto& command : commands) {
      if (ServiceOf(command) == c.key) naming.push_back(command);
    }
    EXPECT_TEXT_EQ(naming, c.commands) << c.key;
  }
  // Every command line has single blanks between its words and none at its ends; no display
  // name reaches sc.
  for (const auto& command : commands) {
    EXPECT_EQ(command.find("  "), std::string::npos) << command;
    EXPECT_NE(command.front(), ' ');
    EXPECT_NE(command.back(), ' ');
  }
}

TEST_F(ServiceRunTest, ASecondRunAppendsItsLinesBelowTheFirst) {
  ui.Click(按钮9);
  ui.Click(按钮9);
  const auto lines = ui.State(列表框2).items;
  ASSERT_EQ(lines.size(), 260u);
  EXPECT_TEXT_EQ(std::vector<std::string>(lines.begin() + 130, lines.end()), Lines(expected));
  EXPECT_EQ(seen.size(), 260u);
  EXPECT_EQ(seen[130].lines, 131u);
  EXPECT_EQ(ui.Messages().size(), 2u);
}

TEST_F(ServiceRunTest, AClickDuringARunIsIgnored) {
  // The user clicks 开始优化 again while the run lets pending events through, and while it
  // waits for a command (a click sent to the window is served then).
  int clicks = 0;
  ui.SetPendingEvents([&] {
    if (++clicks == 5) ui.Click(按钮9);
  });
  processes.SetCommandScript([&](rt::headless::HeadlessFiles&, const rt::Text& command) {
    if (command == "sc stop NetDDE") ui.Click(按钮9);
    return true;
  });
  ui.Click(按钮9);
  EXPECT_EQ(Commands().size(), 130u);
  EXPECT_TEXT_EQ(ui.State(列表框2).items, Lines(expected));
  EXPECT_EQ(ui.Messages().size(), 1u);

  // Once the run has ended, a click starts a new one.
  ui.Click(按钮9);
  EXPECT_EQ(Commands().size(), 260u);
}

TEST_F(ServiceRunTest, CommandsThatCannotStartChangeNothingInTheRun) {
  commandsStart = false;  // no sc on this computer
  ui.Click(按钮9);
  EXPECT_EQ(Commands().size(), 130u);
  EXPECT_TEXT_EQ(ui.State(列表框2).items, Lines(expected));
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_TEXT_EQ(ui.Messages()[0].text, "清理完毕！稍后请手动重启计算机生效");
}

TEST_F(ServiceRunTest, TheRestoreButtonStartsTheBatchShownAndDoesNotWait) {
  for (const bool starts : {true, false}) {
    commandsStart = starts;
    ui.Click(按钮66);
  }
  const auto records = processes.Commands();
  ASSERT_EQ(records.size(), 2u);
  for (const auto& record : records) {
    EXPECT_TEXT_EQ(record.commandLine, "恢复系统默认服务.bat");
    EXPECT_FALSE(record.wait);
    EXPECT_EQ(record.showMode, rt::kShowNormal);
  }
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_TRUE(ui.State(列表框2).items.empty());
}

// --- The restore batch as it ships ---------------------------------------------------------

std::vector<std::string> RestoredServices(const std::string& batch) {
  std::vector<std::string> keys;
  std::istringstream lines(batch);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("call :restore ", 0) != 0) continue;
    std::istringstream words(line.substr(14));
    std::string key, xp, later;
    words >> key >> xp >> later;
    keys.push_back(key);
    const std::set<std::string> types{"auto", "delayed-auto", "demand", "disabled"};
    EXPECT_TRUE(types.count(xp) && xp != "delayed-auto") << line;
    EXPECT_TRUE(types.count(later)) << line;
  }
  return keys;
}

TEST(ShippedRestoreBatch, IsGbkWithCrLfAndRestoresEveryServiceOfTheTableOnce) {
  const std::string batch = ReadSourceFile(Utf8("shipped/恢复系统默认服务.bat"));
  ASSERT_FALSE(batch.empty());
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (batch[i] == '\n') {
      ASSERT_TRUE(i > 0 && batch[i - 1] == '\r') << "a bare LF at " << i;
    }
    if (batch[i] == '\r') {
      ASSERT_TRUE(i + 1 < batch.size() && batch[i + 1] == '\n') << "a bare CR at " << i;
    }
  }
  EXPECT_EQ(Utf8(batch).find("\\x"), std::string::npos) << "not GBK";
  EXPECT_NE(batch.find("本机没有这个服务"), std::string::npos);

  std::vector<std::string> table;
  for (const auto& group : korvane::kServiceGroups) {
    for (const auto& entry : group.entries) table.push_back(entry.keyName);
  }
  EXPECT_EQ(RestoredServices(batch), table);
}

}  // namespace
