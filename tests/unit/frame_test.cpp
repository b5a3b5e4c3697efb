/*
 * Checks the program's life from start to exit: how its globals are filled and released, when that
 * happens relative to the main window and worker threads, and which handlers the window layout
 * binds. ProgramStart is driven through the headless windows, whose callbacks look at the globals
 * midway. The order that matters is globals first, then the window, then the message loop, then
 * the wait for threads, and last the exit routine that releases the globals. Errors in handlers
 * are expected to be recorded by the windows, not to escape from the click.
 */
#include <atomic>
#include <set>
#include <thread>

#include "test_support.h"
#include "tools/launchers.h"

namespace {

using korvane::Globals;
using korvane::Program;

TEST(Globals, StartingContents) {
  Globals g;
  korvane::InitGlobals(g);
  // The array holds one blank entry from the start, and indexes count from 1, so [1] is its first
  // and last element.
  ASSERT_EQ(g.currentStartupItem.Count(), 1);
  EXPECT_TEXT_EQ(g.currentStartupItem[1].name, "");
  EXPECT_TEXT_EQ(g.currentStartupItem[1].path, "");
  ASSERT_EQ(g.adapterKeyPrefixes.Count(), 3);
  EXPECT_TEXT_EQ(g.adapterKeyPrefixes[3], "");
  ASSERT_TRUE(g.clipRect.has_value());
  EXPECT_EQ(g.clipRect->left + g.clipRect->top + g.clipRect->right + g.clipRect->bottom, 0);
  // These arrays start without elements, unlike currentStartupItem and adapterKeyPrefixes above,
  // so code that indexes them has to append first.
  for (const rt::Array<rt::Text>* a : {&g.adapterGuids, &g.adapterDeviceIds, &g.candidateGuids,
                                       &g.candidateDeviceIds, &g.candidateDescriptions, &g.traitLines}) {
    EXPECT_TRUE(a->Empty());
  }
  EXPECT_TRUE(g.startupItems.Empty());
  EXPECT_TRUE(g.startupAdapters.Empty());
  EXPECT_TEXT_EQ(g.lockPassword, "");
  EXPECT_TEXT_EQ(g.externalIp, "");
  EXPECT_EQ(g.classSubkeyIndex + g.candidateIndex + g.keyboardHook + g.startupDialogMode, 0);
}

TEST(Globals, ReleaseFreesEverythingOwnedAndToleratesWhatWasNeverSet) {
  Globals g;
  korvane::InitGlobals(g);
  // Some globals are filled and others left as InitGlobals made them, so the release meets both
  // kinds in one call.
  g.adapterGuids.Append("{GUID}");
  g.lockPassword = "secret";
  g.startupItems.Append({"a", "b"});
  korvane::FreeGlobals(g);
  EXPECT_TRUE(g.currentStartupItem.Empty());
  EXPECT_TRUE(g.adapterKeyPrefixes.Empty());
  // Capacity is checked, not just the count: an array that was only emptied would still hold its
  // storage.
  EXPECT_EQ(g.adapterGuids.Capacity(), 0u);
  EXPECT_EQ(g.startupItems.Capacity(), 0u);
  EXPECT_TEXT_EQ(g.lockPassword, "");
  EXPECT_FALSE(g.clipRect.has_value());
  korvane::FreeGlobals(g);  // nothing left: releasing again does nothing
}

TEST(Globals, IndexOutsideAnArrayIsARuntimeError) {
  rt::Array<rt::Text> a(3);
  struct Case {
    int index;
    // The two sides have separate codes. For an array of 3, indexes 0 and -1 are below one, and 4
    // is above the count.
    int code;
  } cases[] = {{0, rt::kErrorIndexBelowOne}, {-1, rt::kErrorIndexBelowOne}, {4, rt::kErrorIndexAboveCount}};
  for (const Case& c : cases) {
    try {
      (void)a[c.index];
      // Reached only when the access did not throw, which would otherwise let the case pass
      // unnoticed.
      ADD_FAILURE() << c.index;
    } catch (const rt::RuntimeError& e) {
      EXPECT_EQ(e.code, c.code);
    }
  }
  // The index equal to the count is still valid, and elements of a sized array start as the empty
  // text.
  EXPECT_TEXT_EQ(a[3], "");
}

// The order of the members matters: program is constructed from backend.Get(), so backend has to
// be declared first. Destruction runs the other way, so the program goes while its backend still
// exists.
class ProgramRun : public ::testing::Test {
 protected:
  ProgramRun() : program(backend.Get()) {}
  rt::headless::HeadlessBackend backend;
  rt::headless::HeadlessWindows& ui = backend.windows;
  Program program;
};

TEST_F(ProgramRun, EndOfTheMessageLoopRunsTheExitRoutineOnceWithCodeZero) {
  bool sawMainWindow = false;
  // The callback stands in for the user and runs inside ProgramStart, while the window is open. It
  // only sets a flag, because the flag must be checked afterwards to prove that the callback ran
  // at all.
  ui.SetUserSession([&] {
    sawMainWindow = ui.GetText(ui::main::MainWindow) == "KorvaneV3.0";
    EXPECT_EQ(program.globals.adapterKeyPrefixes.Count(), 3);  // globals are ready before the window
    EXPECT_EQ(ui.ExitRoutineRuns(), 0);
  });
  korvane::ProgramStart(program);
  EXPECT_TRUE(sawMainWindow);
  EXPECT_EQ(ui.ExitRoutineRuns(), 1);
  EXPECT_EQ(ui.ExitCode(), 0);
  EXPECT_TRUE(program.globals.adapterKeyPrefixes.Empty());  // released by the exit routine
  EXPECT_TRUE(ui.RuntimeErrors().empty());
}

TEST_F(ProgramRun, TheGlobalsAreReadyBeforeTheMainWindowsCreatedHandlerRuns) {
  bool seen = false;
  ui.BeforeWindowCreated([&](std::uint32_t windowId) {
    // The flag is assigned on each call, so it ends true only if the last window announced was the
    // main one.
    seen = windowId == ui::main::kMainWindowId;
    EXPECT_EQ(program.globals.adapterKeyPrefixes.Count(), 3);
    EXPECT_EQ(program.globals.currentStartupItem.Count(), 1);
    EXPECT_EQ(ui.ExitRoutineRuns(), 0);
  });
  korvane::ProgramStart(program);
  EXPECT_TRUE(seen);
}

TEST_F(ProgramRun, ExitFromAHandlerEndsTheLoopAndRunsTheExitRoutineOnce) {
  bool afterExit = false;
  ui.SetUserSession([&] {
    // Control does not come back from this call, so the assignment after it must stay undone. The
    // exit routine still runs once, not a second time when the loop ends.
    ui.ExitProgram(0);
    afterExit = true;  // the process has ended: nothing after the exit runs
  });
  korvane::ProgramStart(program);
  EXPECT_FALSE(afterExit);
  EXPECT_EQ(ui.ExitRoutineRuns(), 1);
  EXPECT_EQ(ui.ExitCode(), 0);
  EXPECT_TRUE(program.globals.currentStartupItem.Empty());
}

TEST_F(ProgramRun, ExitWaitsForTheThreadsTheProgramStarted) {
  // Written by the worker and read by the test's thread, so it has to be atomic.
  std::atomic<bool> workerDone{false};
  ui.SetUserSession([&] {
    ui.StartThread([&] {
      // The pause lets the session end while the worker is still busy. Without the wait at exit,
      // the globals would be released first and the worker would count 0 prefixes instead of 3.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      // The worker still finds the globals alive.
      EXPECT_EQ(program.globals.adapterKeyPrefixes.Count(), 3);
      workerDone = true;
    });
  });
  korvane::ProgramStart(program);
  // Nothing here joins the thread, so the flag is true at this point only if ProgramStart itself
  // waited.
  EXPECT_TRUE(workerDone);
  EXPECT_EQ(ui.ExitRoutineRuns(), 1);
}

TEST(MainWindowEvents, OnlyBuiltHandlersAreBound) {
  const rt::WindowLayout& w = ui::main::MainWindowLayout();
  EXPECT_NE(w.onCreated, nullptr);
  EXPECT_NE(w.onResized, nullptr);
  EXPECT_NE(w.onTrayIcon, nullptr);
  std::set<std::string> bound;
  for (const rt::ControlLayout& c : w.controls) {
    // The tool launchers' buttons run their rows of the launcher table.
    const rt::Handler launcher = korvane::LauncherHandler({w.id, c.id, c.kind});
    if (launcher != nullptr) {
      EXPECT_EQ(c.handler, launcher) << testing_support::Utf8(c.name);
    } else if (c.handler != nullptr) {
      bound.insert(c.name);
    }
  }
  // The sets must be equal, so both a handler that is missing and one that is newly bound fail
  // here. Binding another control means adding its name to this list.
  EXPECT_EQ(bound, (std::set<std::string>{"组合框1", "修改_按钮", "按钮62", "按钮63", "时钟1", "按钮64", "按钮61",
                                          "按钮4", "按钮5", "按钮2", "按钮3", "按钮57", "超级列表框1",
                                          "超级按钮_添加", "超级按钮_修改", "超级按钮_删除", "按钮1", "列表框1",
                                          "保存配置", "刷新", "按钮9", "按钮65", "按钮66"}));
  std::set<std::string> boundItems;
  for (const rt::MenuLayout& m : w.menus) {
    for (const rt::MenuItemLayout& item : m.items) {
      // Menu items follow the same split as controls, but are looked up as MenuItem and collected
      // by caption.
      const rt::Handler launcher =
          korvane::LauncherHandler({w.id, item.id, rt::ComponentKind::MenuItem});
      if (launcher != nullptr) {
        EXPECT_EQ(item.handler, launcher) << testing_support::Utf8(item.caption);
      } else if (item.handler != nullptr) {
        boundItems.insert(item.caption);
      }
    }
  }
  EXPECT_EQ(boundItems, (std::set<std::string>{"显示窗口", "隐藏窗口", "退出", "使用说明", "关于"}));
}

TEST(RuntimeErrors, AHandlersRuntimeErrorIsReportedWithItsCode) {
  rt::headless::HeadlessBackend backend;
  rt::headless::HeadlessWindows& ui = backend.windows;
  Program program(backend.Get());
  ui.AttachProgram(program);
  // The layout data is static, so it outlives the loaded window that refers to it. The handler
  // reads element 1 of an empty array, and 1 is above the count of 0, which gives the code
  // expected below.
  static const rt::ControlLayout controls[] = {
      {.kind = rt::ComponentKind::Button, .name = "b", .id = 7, .parent = {}, .left = 0, .top = 0,
       .width = 1, .height = 1,
       .handler = [](Program& p) { (void)p.globals.adapterGuids[1]; }},
  };
  static const rt::WindowLayout window{.name = "w", .id = 9, .caption = "", .left = 0, .top = 0,
                                       .width = 1, .height = 1, .controls = controls};
  ui.LoadWindow(window);
  // The reference repeats the window id 9, the control id 7 and the kind from the layout; all of
  // them together name the button.
  ui.Click({9, 7, rt::ComponentKind::Button});
  EXPECT_EQ(ui.RuntimeErrors(), (std::vector<int>{rt::kErrorIndexAboveCount}));
}

}  // namespace
