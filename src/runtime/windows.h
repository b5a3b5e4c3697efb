// Windows: windows built from layouts and their generic properties, event delivery, the message
// loop and the program's exit, threads, message boxes and focus.
//
// Every operation may be called from any thread: a backend carries out a call from another thread
// on the user-interface thread, or under its own lock, and never lets it race with the handlers.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <type_traits>

#include "runtime/component.h"
#include "runtime/layout.h"
#include "runtime/native_window.h"
#include "runtime/text.h"

namespace rt {

class Windows {
 public:
  Windows() = default;
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;
  virtual ~Windows() = default;

  // The program whose handlers the events run; set once, before the first window is loaded.
  void AttachProgram(korvane::Program& program) { program_ = &program; }

  // --- Program and windows ---------------------------------------------------------------
  // The routine the runtime runs once when the program ends, before the process ends.
  virtual void RegisterExitRoutine(std::function<void()> routine) = 0;
  // The routine the runtime runs once however the program ends, on the user-interface thread and
  // before anything else of the end: at the exit before the wait for the program's threads (it
  // runs also when a thread still running keeps the exit routine from running), before a
  // run-time error is shown and the process ends, and when the user's session ends (log-off,
  // shut-down), which it neither refuses nor delays. It must be safe with a thread running.
  void RegisterEndingRoutine(std::function<void()> routine);
  // Creates the window and its controls from the layout, shows it, then delivers WindowCreated.
  virtual void LoadStartWindow(const WindowLayout& layout) = 0;
  // Creates a new instance of the window and its controls from the layout, shows it, then
  // delivers WindowCreated. `parent` (a window; {} for none) owns the new window, which stays
  // above it. A modal window disables its parent (without one, every other window of the
  // program) and the call runs the events of all windows until the new window is destroyed
  // (by DestroyComponent, or by the user closing it, which delivers WindowClosing first); then
  // the disabled windows are enabled again. A modeless call returns once WindowCreated has run.
  // From then on the window's id names this instance; once it is destroyed the id names nothing
  // until the layout is loaded again.
  virtual void LoadWindow(const WindowLayout& layout, ComponentRef parent, bool modal) = 0;
  // Destroys a window (with its controls and timers) or one control; a component that is not
  // there is left alone.
  virtual void DestroyComponent(ComponentRef component) = 0;
  // Takes events and runs their handlers, one at a time, until the program ends.
  virtual void RunMessageLoop() = 0;
  // Waits for the threads the program started, runs the exit routine (once, whatever the number
  // of calls) and ends the process with the code.
  virtual void ExitProgram(int code) = 0;
  // Runs `routine` on a new thread; nobody waits for it but ExitProgram.
  virtual void StartThread(std::function<void()> routine) = 0;
  // Lets the events that are waiting run their handlers before the caller goes on.
  virtual void ProcessPendingEvents() = 0;
  virtual void FocusComponent(ComponentRef component) = 0;
  // Makes the component's window the foreground window, as far as Windows's foreground rules let
  // a program (a refusal is not reported), and gives the component the keyboard focus: a control,
  // or the window itself. Allocates nothing.
  virtual void BringToFront(ComponentRef component) = 0;
  // Returns the button chosen: kMessageResultOk, kMessageResultYes or No (6). An empty title
  // gives the runtime's default one.
  virtual int ShowMessage(const Text& text, int flags, const Text& title = {}) = 0;

  // --- Properties ---------------------------------------------------------------------------
  // The text of a component: a window's caption, a label's or button's caption, an edit box's
  // contents, an IP box's dotted address ("" when empty).
  virtual Text GetText(ComponentRef component) = 0;
  virtual void SetText(ComponentRef component, const Text& text) = 0;
  virtual int GetInt(ComponentRef component, IntProperty property) = 0;
  virtual void SetInt(ComponentRef component, IntProperty property, int value) = 0;

  Text EditText(ComponentRef c) { return GetText(c); }
  void SetEditText(ComponentRef c, const Text& t) { SetText(c, t); }
  Text LabelCaption(ComponentRef c) { return GetText(c); }
  void SetLabelCaption(ComponentRef c, const Text& t) { SetText(c, t); }
  Text TransparentLabelCaption(ComponentRef c) { return GetText(c); }
  void SetTransparentLabelCaption(ComponentRef c, const Text& t) { SetText(c, t); }
  Text IpBoxAddress(ComponentRef c) { return GetText(c); }
  void SetIpBoxAddress(ComponentRef c, const Text& t) { SetText(c, t); }
  int ComboSelectedIndex(ComponentRef c) { return GetInt(c, IntProperty::ComboSelectedIndex); }
  int ListBoxSelectedIndex(ComponentRef c) { return GetInt(c, IntProperty::ListBoxSelectedIndex); }
  void SetListBoxSelectedIndex(ComponentRef c, int i) { SetInt(c, IntProperty::ListBoxSelectedIndex, i); }
  int TimerInterval(ComponentRef c) { return GetInt(c, IntProperty::TimerInterval); }
  // Appends `text` at the end of an edit box's contents.
  virtual void EditAppendText(ComponentRef edit, const Text& text) = 0;
  // The window's icon as a picture: the bytes of an icon file holding all of its images (empty
  // when the window has no icon).
  virtual ByteArray WindowIcon(ComponentRef window) = 0;
  void SetTimerInterval(ComponentRef c, int ms) { SetInt(c, IntProperty::TimerInterval, ms); }

  // --- Screen and window effects ----------------------------------------------------------
  // The primary screen's size in pixels.
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  // The window as Windows names it; 0 when the window is not there.
  virtual NativeWindow WindowHandle(ComponentRef window) = 0;
  // Draws one of the program's windows at `alpha` of 255 (255 opaque).
  virtual void SetWindowOpacity(NativeWindow window, int alpha) = 0;
  // 1: the controls drawn in the system's visual style; 0: in the classic look.
  virtual void SetVisualStyle(int on) = 0;
  // A system effect for the time of a lock; Off undoes exactly what On did (and nothing when
  // On did nothing), however often either is called.
  virtual void LockEffectOn() = 0;
  virtual void LockEffectOff() = 0;

  // --- Faults -------------------------------------------------------------------------------
  // A run-time error raised by a handler or a thread of the program.
  virtual void ReportRuntimeError(int code) = 0;

 protected:
  // Runs a handler of the program (nothing when there is none) with the event's arguments; a
  // run-time error it raises is reported, not thrown on.
  template <class... Args>
  void Deliver(void (*handler)(korvane::Program&, Args...), std::type_identity_t<Args>... args) {
    if (handler == nullptr || program_ == nullptr) return;
    RunGuarded([&] { handler(*program_, args...); });
  }
  // Runs a routine of a thread the program started, reporting its run-time errors.
  void RunGuarded(const std::function<void()>& routine);
  // Runs the ending routine, the first time only (a second call, also one from inside the
  // routine, does nothing). On the user-interface thread.
  void RunEndingRoutine();

 private:
  korvane::Program* program_ = nullptr;
  std::mutex endingMutex_;
  std::function<void()> endingRoutine_;
  std::atomic<bool> endingRan_{false};
};

}  // namespace rt
