// In-memory windows for tests, and the control store that every headless control family shares.
// Every control keeps its state; a test acts as the user (click, type, select, tick a timer,
// answer a message box) and inspects everything.
//
// Calls from any thread are serialised under one lock (the control families take the same one);
// handlers run outside it, on the thread that injected the event.
#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/headless/call_log.h"
#include "runtime/value.h"
#include "runtime/windows.h"

namespace rt::headless {

struct MessageRecord {
  Text text;
  int flags;
  Text title;
};

struct GridCell {
  int dataType = 0;
  Value value = Text();
};

struct ControlState {
  const ControlLayout* layout = nullptr;  // null for the window itself and menu items
  Text text;
  std::vector<Text> textHistory;  // every text written at run time, in order
  bool visible = true;
  bool disabled = false;
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<Text> items;        // combo/list items, tab pages, tree items, list-view columns
  std::vector<int> itemValues;    // list-box items' values, parallel to `items`
  std::vector<std::vector<Text>> rows;  // a list view's rows: one text per column
  std::vector<int> columnWidths;  // list-view columns
  int selected = -1;
  int timerInterval = 0;
  int progress = 0;
  std::vector<int> progressHistory;  // every position a progress bar was given at run time
  std::vector<std::vector<GridCell>> gridRows;  // a grid's cells, row by row
  int cursorRow = -1, cursorColumn = -1;        // a grid's cursor; -1 while it has none
  int checked = 0;
  int windowState = 0;
  // A window's every change of state at run time: the new state, and whether the window was
  // visible when it changed.
  std::vector<std::pair<int, bool>> stateHistory;
};

// Gives a grid `rows` rows as Grids::SetGridRowCount says (grid_headless.cpp).
void ResizeGrid(ControlState& grid, int rows);

// Logs (LogCallsTo) the windows destroyed and the lock effect switched.
class HeadlessWindows final : public Windows, public LogsCalls {
 public:
  HeadlessWindows() = default;
  ~HeadlessWindows() override;

  // The user's actions while the message loop runs; the loop ends when it returns, as when the
  // user closes the window. Without one the loop ends at once.
  void SetUserSession(std::function<void()> session) { session_ = std::move(session); }

  // --- Windows -----------------------------------------------------------------------------
  void RegisterExitRoutine(std::function<void()> routine) override;
  void LoadStartWindow(const WindowLayout& layout) override;
  // A modal window runs the next session given to WhileModal, then, if the window is still
  // there, the user closes it by its frame.
  void LoadWindow(const WindowLayout& layout, ComponentRef parent, bool modal) override;
  void DestroyComponent(ComponentRef component) override;
  void RunMessageLoop() override;
  void ExitProgram(int code) override;
  void StartThread(std::function<void()> routine) override;
  // Runs the events set to wait (SetPendingEvents), if any.
  void ProcessPendingEvents() override;
  void FocusComponent(ComponentRef component) override;
  // Gives the component the focus and counts the call (BringToFrontCalls).
  void BringToFront(ComponentRef component) override;
  int ShowMessage(const Text& text, int flags, const Text& title) override;
  Text GetText(ComponentRef component) override;
  void SetText(ComponentRef component, const Text& text) override;
  int GetInt(ComponentRef component, IntProperty property) override;
  void SetInt(ComponentRef component, IntProperty property, int value) override;
  void ReportRuntimeError(int code) override;
  void EditAppendText(ComponentRef edit, const Text& text) override;
  // The picture of a window with an icon: "icon" and the icon's resource number.
  ByteArray WindowIcon(ComponentRef window) override;
  int ScreenWidth() override;
  int ScreenHeight() override;
  NativeWindow WindowHandle(ComponentRef window) override;
  void SetWindowOpacity(NativeWindow window, int alpha) override;
  void SetVisualStyle(int on) override;
  void LockEffectOn() override;
  void LockEffectOff() override;

  // --- The screen and window effects (windows_screen_headless.cpp) ---------------------------
  // 1920 x 1080 unless set.
  void SetScreenSize(int width, int height);
  // The handle WindowHandle gives for a window that is there.
  static NativeWindow HandleOf(std::uint32_t windowId) { return 0x10000 + windowId; }
  // Every SetWindowOpacity call: the handle and the alpha, in order.
  std::vector<std::pair<NativeWindow, int>> OpacityCalls();
  // Every SetVisualStyle argument, in order.
  std::vector<int> VisualStyleCalls();
  bool LockEffect();
  // "on"/"off" for every LockEffectOn and LockEffectOff, in order.
  std::vector<Text> LockEffectCalls();

  // --- The user ----------------------------------------------------------------------------
  // Every action on a window that a modal window has disabled is a fault of the test
  // (std::logic_error), as a real user cannot reach it.
  //
  // Loads a window (a new instance) without delivering WindowCreated, for tests of single
  // handlers.
  void LoadWindow(const WindowLayout& layout);
  // Runs once a window is made, before its WindowCreated handler (to see what that handler
  // will find).
  void BeforeWindowCreated(std::function<void(std::uint32_t windowId)> observer);
  // The user's actions in the next modal window that opens, while it is open.
  void WhileModal(std::function<void()> session);
  // Clicks a button, styled button, image button or menu item: runs its handler.
  void Click(ComponentRef component);
  // A key pressed in an edit box: its KeyDown handler runs.
  void PressKey(ComponentRef component, int key, int shift = 0);
  // The left mouse button pressed on a window or a label, at a point of its client area.
  void MouseDown(ComponentRef component, int x, int y, int keys = 0);
  // The user closes a window by its frame: WindowClosing runs, then the window is destroyed.
  void CloseWindow(std::uint32_t windowId);
  // An event of a window's tray icon, with its code.
  void TrayIconEvent(std::uint32_t windowId, int code);
  // The user's session ends (log-off, shut-down), as WM_ENDSESSION tells a Windows program.
  void EndSession();
  // The window of this id cannot be created: loading it makes nothing and runs no handler.
  void RefuseWindow(std::uint32_t windowId);
  // Types into an edit box or IP box (replaces its text).
  void Type(ComponentRef component, const Text& text);
  // Selects an item of a combo or list box, or a row of a list view, as the user does (-1, or an
  // index that names nothing: clicks where there is none), and runs the selection handler.
  void SelectItem(ComponentRef component, int index);
  // One tick of a running timer; false (and nothing runs) when its interval is 0.
  bool TickTimer(ComponentRef timer);
  // What waits to be let through each time a handler calls ProcessPendingEvents (repaints and
  // input in a real window); run on the calling thread.
  void SetPendingEvents(std::function<void()> events) { pendingEvents_ = std::move(events); }
  // The answer the next message box gets; without one a box gets OK (or No).
  void AnswerNextMessageBox(int result);
  // A mouse event on the window's notification-area icon: runs its TrayIconEvent handler.
  void TrayIconEvent(ComponentRef window, int code);
  // Waits for every thread the program started.
  void JoinThreads();

  // --- Inspection --------------------------------------------------------------------------
  ControlState State(ComponentRef component);
  bool Exists(ComponentRef component);
  ComponentRef Focus();
  int BringToFrontCalls();
  std::vector<MessageRecord> Messages();
  std::vector<int> RuntimeErrors();
  // The layout of the window's live instance; null when the window is not there.
  const WindowLayout* Window(std::uint32_t windowId);
  // How many instances of the window were loaded so far.
  int Openings(std::uint32_t windowId);
  // Whether a modal window keeps the user from this window.
  bool BlockedByModal(std::uint32_t windowId);
  int ExitRoutineRuns() const { return exitRoutineRuns_; }
  // How often ProcessPendingEvents was called.
  int PendingEventRuns() const { return pendingEventRuns_; }
  int ExitCode() const { return exitCode_; }
  bool Ended() const { return ended_; }

  // --- For the control families: the one control store they share, under its lock -----------
  std::unique_lock<std::mutex> LockControls() { return std::unique_lock(mutex_); }
  ControlState& At(ComponentRef component);  // lock held; a missing control is a test fault

 private:
  struct ProgramEnded {};
  using Key = std::pair<std::uint32_t, std::uint32_t>;
  static Key KeyOf(ComponentRef c) { return {c.window, c.control}; }
  Handler HandlerOf(ComponentRef component);
  const ControlLayout* LayoutOf(ComponentRef component);
  void Build(const WindowLayout& layout);  // lock held
  void DeliverCreated(const WindowLayout& layout);
  // Throws when a modal window keeps the user from the component's window.
  void CheckReachable(ComponentRef component);  // lock held
  // Disables the windows a modal window keeps the user from; gives them back.
  std::vector<std::uint32_t> BlockForModal(std::uint32_t modal, ComponentRef parent);
  void Unblock(const std::vector<std::uint32_t>& windows);

  std::mutex mutex_;
  std::map<Key, ControlState> controls_;
  std::map<std::uint32_t, const WindowLayout*> windows_;  // the live instances
  std::map<std::uint32_t, int> openings_;
  std::map<std::uint32_t, int> modalBlocks_;  // window -> modal windows that disable it
  std::deque<std::function<void()>> modalSessions_;
  std::function<void(std::uint32_t)> beforeCreated_;
  std::map<Key, Handler> menuHandlers_;
  ComponentRef focus_{};
  int bringToFrontCalls_ = 0;
  std::vector<MessageRecord> messages_;
  std::deque<int> answers_;
  std::vector<int> runtimeErrors_;
  std::set<std::uint32_t> refusedWindows_;
  std::vector<std::thread> threads_;
  std::function<void()> exitRoutine_;
  std::function<void()> session_;
  std::function<void()> pendingEvents_;
  std::atomic<int> pendingEventRuns_{0};
  bool inLoop_ = false;
  bool ended_ = false;
  int exitRoutineRuns_ = 0;
  int exitCode_ = -1;
  int screenWidth_ = 1920;
  int screenHeight_ = 1080;
  std::vector<std::pair<NativeWindow, int>> opacityCalls_;
  std::vector<int> visualStyleCalls_;
  bool lockEffect_ = false;
  std::vector<Text> lockEffectCalls_;
};

}  // namespace rt::headless
