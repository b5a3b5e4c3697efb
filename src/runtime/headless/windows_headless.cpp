#include "runtime/headless/windows_headless.h"

#include "runtime/ip_address.h"
#include "runtime/wipe.h"

#include <stdexcept>
#include <string>

namespace rt::headless {
namespace {

bool IsPasswordBox(const ControlState& s) { return s.layout != nullptr && s.layout->password; }

// A password box's texts are wiped before they go, as a system that holds secrets wipes them.
void WipeIfPasswordBox(ControlState& s) {
  if (!IsPasswordBox(s)) return;
  WipeText(s.text);
  for (Text& old : s.textHistory) WipeText(old);
}

}  // namespace

// Threads use this object's members, so they must end before those are destroyed.
HeadlessWindows::~HeadlessWindows() { JoinThreads(); }

void HeadlessWindows::RegisterExitRoutine(std::function<void()> routine) {
  std::lock_guard lock(mutex_);
  exitRoutine_ = std::move(routine);
}

void HeadlessWindows::Build(const WindowLayout& layout) {
  // A new instance: nothing of an earlier one with the same id is left.
  for (auto& [key, state] : controls_) {
    if (key.first == layout.id) WipeIfPasswordBox(state);
  }
  std::erase_if(controls_, [&](const auto& entry) { return entry.first.first == layout.id; });
  std::erase_if(menuHandlers_, [&](const auto& entry) { return entry.first.first == layout.id; });
  windows_[layout.id] = &layout;
  ++openings_[layout.id];
  ControlState& window = controls_[{layout.id, 0}];
  window.text = layout.caption;
  window.left = layout.left;
  window.top = layout.top;
  window.width = layout.width;
  window.height = layout.height;
  for (const ControlLayout& c : layout.controls) {
    ControlState& s = controls_[{layout.id, c.id}];
    s = ControlState{};
    s.layout = &c;
    s.left = c.left;
    s.top = c.top;
    s.width = c.width;
    s.height = c.height;
    s.timerInterval = c.kind == ComponentKind::Timer ? c.timerInterval : 0;
    if (c.kind != ComponentKind::IpBox && c.kind != ComponentKind::EditBox) s.text = c.caption;
    for (const ItemLayout& item : c.items) {
      s.items.push_back(item.caption);
      s.columnWidths.push_back(item.width);
    }
    if (c.kind == ComponentKind::TabControl && !s.items.empty()) s.selected = 0;
  }
  for (const MenuLayout& menu : layout.menus) {
    ControlState& m = controls_[{layout.id, menu.id}];
    m.text = menu.caption;
    for (const MenuItemLayout& item : menu.items) {
      m.items.push_back(item.caption);
      controls_[{layout.id, item.id}].text = item.caption;
      menuHandlers_[{layout.id, item.id}] = item.handler;
    }
  }
}

void HeadlessWindows::LoadWindow(const WindowLayout& layout) {
  std::lock_guard lock(mutex_);
  Build(layout);
}

void HeadlessWindows::LoadWindow(const WindowLayout& layout, ComponentRef parent, bool modal) {
  {
    std::lock_guard lock(mutex_);
    if (refusedWindows_.count(layout.id) != 0) return;
    Build(layout);
  }
  if (!modal) {
    DeliverCreated(layout);
    return;
  }
  struct Blocked {
    HeadlessWindows& self;
    std::vector<std::uint32_t> windows;
    ~Blocked() { self.Unblock(windows); }
  } blocked{*this, BlockForModal(layout.id, parent)};
  DeliverCreated(layout);
  std::function<void()> session;
  {
    std::lock_guard lock(mutex_);
    if (!modalSessions_.empty()) {
      session = std::move(modalSessions_.front());
      modalSessions_.pop_front();
    }
  }
  if (Window(layout.id) == &layout && session) session();
  if (Window(layout.id) == &layout) CloseWindow(layout.id);
}

// A parent given by window id is blocked alone, if it is open; with window id 0, the other open
// windows are blocked. The returned list must go back to Unblock, since windows may open or close
// in between.
std::vector<std::uint32_t> HeadlessWindows::BlockForModal(std::uint32_t modal, ComponentRef parent) {
  std::lock_guard lock(mutex_);
  std::vector<std::uint32_t> blocked;
  if (parent.window != 0) {
    if (windows_.count(parent.window) != 0) blocked.push_back(parent.window);
  } else {
    for (const auto& [id, layout] : windows_) {
      if (id != modal) blocked.push_back(id);
    }
  }
  // Blocks are counted because modal windows can nest. If two of them block window 1, its count is
  // 2, and it stays blocked at 1 after the inner one ends.
  for (std::uint32_t id : blocked) ++modalBlocks_[id];
  return blocked;
}

void HeadlessWindows::Unblock(const std::vector<std::uint32_t>& windows) {
  std::lock_guard lock(mutex_);
  for (std::uint32_t id : windows) {
    // The entry must go at zero, since CheckReachable and BlockedByModal test for its presence,
    // not its count.
    if (--modalBlocks_[id] <= 0) modalBlocks_.erase(id);
  }
}

void HeadlessWindows::DestroyComponent(ComponentRef component) {
  std::lock_guard lock(mutex_);
  if (component.control == 0) {
    Log("DestroyComponent window " + std::to_string(component.window));
    for (auto& [key, state] : controls_) {
      if (key.first == component.window) WipeIfPasswordBox(state);
    }
    std::erase_if(controls_, [&](const auto& entry) { return entry.first.first == component.window; });
    std::erase_if(menuHandlers_,
                  [&](const auto& entry) { return entry.first.first == component.window; });
    windows_.erase(component.window);
  } else {
    if (const auto found = controls_.find(KeyOf(component)); found != controls_.end()) {
      WipeIfPasswordBox(found->second);
    }
    controls_.erase(KeyOf(component));
  }
  if (focus_.window == component.window &&
      (component.control == 0 || focus_.control == component.control)) {
    focus_ = {};
  }
}

void HeadlessWindows::LoadStartWindow(const WindowLayout& layout) {
  LoadWindow(layout);
  // LoadWindow has released the lock by now, so the creation handler can use the window.
  DeliverCreated(layout);
}

void HeadlessWindows::BeforeWindowCreated(std::function<void(std::uint32_t windowId)> observer) {
  std::lock_guard lock(mutex_);
  beforeCreated_ = std::move(observer);
}

void HeadlessWindows::DeliverCreated(const WindowLayout& layout) {
  std::function<void(std::uint32_t)> observer;
  {
    std::lock_guard lock(mutex_);
    // Copied under the lock and called outside it, so the observer may inspect or change the
    // window before onCreated runs.
    observer = beforeCreated_;
  }
  if (observer) observer(layout.id);
  Deliver(layout.onCreated);
}

void HeadlessWindows::RunMessageLoop() {
  inLoop_ = true;
  try {
    if (session_) session_();
  } catch (const ProgramEnded&) {
  }
  inLoop_ = false;
}

void HeadlessWindows::ExitProgram(int code) {
  if (ended_) return;
  RunEndingRoutine();
  JoinThreads();
  ended_ = true;
  exitCode_ = code;
  std::function<void()> routine;
  {
    std::lock_guard lock(mutex_);
    routine = exitRoutine_;
  }
  if (routine) {
    ++exitRoutineRuns_;
    routine();
  }
  if (inLoop_) throw ProgramEnded{};
}

void HeadlessWindows::StartThread(std::function<void()> routine) {
  std::lock_guard lock(mutex_);
  threads_.emplace_back([this, routine = std::move(routine)] { RunGuarded(routine); });
}

void HeadlessWindows::ProcessPendingEvents() {
  ++pendingEventRuns_;
  if (pendingEvents_) pendingEvents_();
}

void HeadlessWindows::JoinThreads() {
  // A thread may start others while it is being joined, so the list is taken again until it is
  // found empty.
  for (;;) {
    std::vector<std::thread> running;
    {
      std::lock_guard lock(mutex_);
      running.swap(threads_);
    }
    if (running.empty()) return;
    // Joined without the lock, as the threads may need it to finish.
    for (std::thread& t : running) t.join();
  }
}

void HeadlessWindows::FocusComponent(ComponentRef component) {
  std::lock_guard lock(mutex_);
  // Called for its check: an unknown component throws and the focus stays as it was.
  At(component);
  focus_ = component;
}

void HeadlessWindows::BringToFront(ComponentRef component) {
  std::lock_guard lock(mutex_);
  At(component);
  focus_ = component;
  ++bringToFrontCalls_;
}

int HeadlessWindows::BringToFrontCalls() {
  std::lock_guard lock(mutex_);
  return bringToFrontCalls_;
}

int HeadlessWindows::ShowMessage(const Text& text, int flags, const Text& title) {
  std::lock_guard lock(mutex_);
  messages_.push_back({text, flags, title});
  // Queued answers go first, in order and whatever the flags. Without one, the low four bits
  // decide: flags 0x24 give 4 and so 6, while 0x20 gives 0 and so kMessageResultOk.
  if (!answers_.empty()) {
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  return (flags & 0x0F) == 4 ? 6 : kMessageResultOk;
}

Text HeadlessWindows::GetText(ComponentRef component) {
  std::lock_guard lock(mutex_);
  return At(component).text;
}

void HeadlessWindows::SetText(ComponentRef component, const Text& text) {
  std::lock_guard lock(mutex_);
  ControlState& s = At(component);
  // An IP box holds an address or nothing, as the real one does.
  const bool ipBox = s.layout != nullptr && s.layout->kind == ComponentKind::IpBox;
  if (IsPasswordBox(s)) {
    ReplaceSecret(s.text, text);
  } else {
    s.text = ipBox ? IpBoxText(text) : text;
  }
  s.textHistory.push_back(s.text);
}

int HeadlessWindows::GetInt(ComponentRef component, IntProperty property) {
  std::lock_guard lock(mutex_);
  ControlState& s = At(component);
  switch (property) {
    case IntProperty::Left: return s.left;
    case IntProperty::Top: return s.top;
    case IntProperty::Width: return s.width;
    case IntProperty::Height: return s.height;
    case IntProperty::Visible: return s.visible ? 1 : 0;
    case IntProperty::Disabled: return s.disabled ? 1 : 0;
    case IntProperty::WindowState: return s.windowState;
    // The three kinds of list share one selection field.
    case IntProperty::ComboSelectedIndex:
    case IntProperty::ListBoxSelectedIndex:
    case IntProperty::ListViewSelectedIndex: return s.selected;
    case IntProperty::TimerInterval: return s.timerInterval;
    case IntProperty::ProgressPosition: return s.progress;
    case IntProperty::GridRowCount: return static_cast<int>(s.gridRows.size());
    case IntProperty::CheckBoxChecked: return s.checked;
  }
  return 0;
}

void HeadlessWindows::SetInt(ComponentRef component, IntProperty property, int value) {
  std::unique_lock lock(mutex_);
  ControlState& s = At(component);
  // A window that changes its state is resized, as a real one is (minimising included).
  if (property == IntProperty::WindowState && component.control == 0 && s.windowState != value) {
    s.windowState = value;
    s.stateHistory.emplace_back(value, s.visible);
    const WindowLayout* layout = windows_[component.window];
    lock.unlock();
    if (layout != nullptr) Deliver(layout->onResized);
    return;
  }
  switch (property) {
    case IntProperty::Left: s.left = value; break;
    case IntProperty::Top: s.top = value; break;
    case IntProperty::Width: s.width = value; break;
    case IntProperty::Height: s.height = value; break;
    case IntProperty::Visible: s.visible = value != 0; break;
    case IntProperty::Disabled: s.disabled = value != 0; break;
    case IntProperty::WindowState: s.windowState = value; break;
    case IntProperty::ComboSelectedIndex:
    case IntProperty::ListBoxSelectedIndex:
      s.selected = (value >= 0 && value < static_cast<int>(s.items.size())) ? value : -1;
      break;
    case IntProperty::ListViewSelectedIndex:
      s.selected = (value >= 0 && value < static_cast<int>(s.rows.size())) ? value : -1;
      break;
    case IntProperty::TimerInterval: s.timerInterval = value > 0 ? value : 0; break;
    case IntProperty::ProgressPosition:
      s.progress = value < 0 ? 0 : (value > 100 ? 100 : value);
      s.progressHistory.push_back(s.progress);
      break;
    case IntProperty::GridRowCount: ResizeGrid(s, value); break;
    case IntProperty::CheckBoxChecked: s.checked = value; break;
  }
}

void HeadlessWindows::EditAppendText(ComponentRef edit, const Text& text) {
  std::lock_guard lock(mutex_);
  ControlState& s = At(edit);
  s.text += text;
  s.textHistory.push_back(s.text);
}

ByteArray HeadlessWindows::WindowIcon(ComponentRef window) {
  std::lock_guard lock(mutex_);
  At(window);
  const WindowLayout* layout = windows_[window.window];
  if (layout == nullptr || layout->iconId == 0) return {};
  // Icon id 7 gives the bytes of "icon7", so a test can tell icons apart; id 0 gives an empty
  // array.
  return TextToBytes("icon" + ToText(layout->iconId));
}

void HeadlessWindows::TrayIconEvent(ComponentRef window, int code) {
  const WindowLayout* layout = Window(window.window);
  // A window that is no longer open is passed over quietly, whereas the overload taking a window
  // id throws.
  if (layout != nullptr) Deliver(layout->onTrayIcon, code);
}

void HeadlessWindows::ReportRuntimeError(int code) {
  RunEndingRoutine();
  std::lock_guard lock(mutex_);
  runtimeErrors_.push_back(code);
}

void HeadlessWindows::EndSession() { RunEndingRoutine(); }

void HeadlessWindows::RefuseWindow(std::uint32_t windowId) {
  std::lock_guard lock(mutex_);
  refusedWindows_.insert(windowId);
}

Handler HeadlessWindows::HandlerOf(ComponentRef component) {
  std::lock_guard lock(mutex_);
  ControlState& s = At(component);
  // Controls carry their handler in the layout; menu items have none and are looked up by key. A
  // window or a menu itself gives nullptr.
  if (s.layout != nullptr) return s.layout->handler;
  auto it = menuHandlers_.find(KeyOf(component));
  return it == menuHandlers_.end() ? nullptr : it->second;
}

const ControlLayout* HeadlessWindows::LayoutOf(ComponentRef component) {
  std::lock_guard lock(mutex_);
  CheckReachable(component);
  return At(component).layout;
}

// The caller holds the lock. Throws for an unknown component as well as for a blocked window, so a
// test fails where a real user could not have acted.
void HeadlessWindows::CheckReachable(ComponentRef component) {
  At(component);
  if (modalBlocks_.count(component.window) != 0) {
    throw std::logic_error("window " + std::to_string(component.window) +
                           " is disabled by a modal window");
  }
}

void HeadlessWindows::Click(ComponentRef component) {
  {
    // The lock is confined to this block because HandlerOf takes it itself and the handler must
    // run without it.
    std::lock_guard lock(mutex_);
    CheckReachable(component);
  }
  Deliver(HandlerOf(component));
}

void HeadlessWindows::Type(ComponentRef component, const Text& text) {
  {
    std::lock_guard lock(mutex_);
    CheckReachable(component);
  }
  SetText(component, text);
}

void HeadlessWindows::SelectItem(ComponentRef component, int index) {
  {
    std::lock_guard lock(mutex_);
    CheckReachable(component);
  }
  // Kinds other than list views go through the combo property, which list boxes share. An index
  // out of range stores -1, and the handler still runs.
  SetInt(component,
         component.kind == ComponentKind::ListView ? IntProperty::ListViewSelectedIndex
                                                   : IntProperty::ComboSelectedIndex,
         index);
  Deliver(HandlerOf(component));
}

void HeadlessWindows::PressKey(ComponentRef component, int key, int shift) {
  // LayoutOf also makes the reachability check. It gives null for menu items, which then receive
  // no key.
  const ControlLayout* layout = LayoutOf(component);
  if (layout != nullptr) Deliver(layout->onKeyDown, key, shift);
}

void HeadlessWindows::MouseDown(ComponentRef component, int x, int y, int keys) {
  // Control 0 is the window itself, whose mouse handler is in the window's layout.
  if (component.control == 0) {
    {
      std::lock_guard lock(mutex_);
      CheckReachable(component);
    }
    const WindowLayout* window = Window(component.window);
    if (window != nullptr) Deliver(window->onMouseLeftDown, x, y, keys);
    return;
  }
  const ControlLayout* layout = LayoutOf(component);
  if (layout != nullptr) Deliver(layout->onMouseLeftDown, x, y, keys);
}

void HeadlessWindows::CloseWindow(std::uint32_t windowId) {
  const ComponentRef window{windowId, 0, ComponentKind::Window};
  {
    std::lock_guard lock(mutex_);
    CheckReachable(window);
  }
  const WindowLayout* layout = Window(windowId);
  // The window still exists while its closing handler runs, so the handler can read its controls.
  Deliver(layout->onClosing);
  // The handler may have destroyed the window or loaded another layout under its id, which must
  // then be left alone.
  if (Window(windowId) == layout) DestroyComponent(window);
}

void HeadlessWindows::TrayIconEvent(std::uint32_t windowId, int code) {
  const WindowLayout* layout = Window(windowId);
  if (layout == nullptr) throw std::logic_error("no window " + std::to_string(windowId));
  Deliver(layout->onTrayIcon, code);
}

// Sessions are used in the order queued, one for each modal load.
void HeadlessWindows::WhileModal(std::function<void()> session) {
  std::lock_guard lock(mutex_);
  modalSessions_.push_back(std::move(session));
}

// Returns whether the timer was running. Modal blocks are not checked, so a timer in a blocked
// window still ticks.
bool HeadlessWindows::TickTimer(ComponentRef timer) {
  if (GetInt(timer, IntProperty::TimerInterval) <= 0) return false;
  Deliver(HandlerOf(timer));
  return true;
}

void HeadlessWindows::AnswerNextMessageBox(int result) {
  std::lock_guard lock(mutex_);
  answers_.push_back(result);
}

// Returns a copy, so later changes do not show in it.
ControlState HeadlessWindows::State(ComponentRef component) {
  std::lock_guard lock(mutex_);
  return At(component);
}

bool HeadlessWindows::Exists(ComponentRef component) {
  std::lock_guard lock(mutex_);
  return controls_.count(KeyOf(component)) != 0;
}

ComponentRef HeadlessWindows::Focus() {
  std::lock_guard lock(mutex_);
  return focus_;
}

std::vector<MessageRecord> HeadlessWindows::Messages() {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<int> HeadlessWindows::RuntimeErrors() {
  std::lock_guard lock(mutex_);
  return runtimeErrors_;
}

// Counts loads of this id, including those of windows since destroyed.
int HeadlessWindows::Openings(std::uint32_t windowId) {
  std::lock_guard lock(mutex_);
  auto it = openings_.find(windowId);
  return it == openings_.end() ? 0 : it->second;
}

bool HeadlessWindows::BlockedByModal(std::uint32_t windowId) {
  std::lock_guard lock(mutex_);
  return modalBlocks_.count(windowId) != 0;
}

// Takes the lock itself. Callers compare the returned address with a layout they know, to see
// whether that window is still open.
const WindowLayout* HeadlessWindows::Window(std::uint32_t windowId) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(windowId);
  return it == windows_.end() ? nullptr : it->second;
}

// Does not lock: the caller must hold the lock for as long as it uses the reference.
ControlState& HeadlessWindows::At(ComponentRef component) {
  auto it = controls_.find(KeyOf(component));
  if (it == controls_.end()) {
    throw std::logic_error("no component " + std::to_string(component.window) + ":" +
                           std::to_string(component.control));
  }
  return it->second;
}

}  // namespace rt::headless
