// kvruntimewin: two small windows on the real Win32 backend, for end-to-end checks of the
// runtime's events with arguments and of second windows. Every event writes what it got into the
// label 13 of the first window, in ASCII:
//   "KeyDown <key> <shift>", "MouseLeftDown label|window <x> <y> <keys>",
//   "created <n>" (the n-th opening of the second window), "closing <n>" (its WindowClosing),
//   and ", returned <n>" added when a modal opening has returned (n openings so far).
// The second window's edit box 21 shows "opening <n>" once its WindowCreated has run.
//
// "kvruntimewin run hidden|normal <command line>" instead runs the command line through the real
// backend's RunCommandLine, waiting for it, with that show mode, and ends (for the check that the
// show mode reaches the started program).
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "frame/program.h"
#include "runtime/win32/backend_win32.h"
#include "runtime/win32/gbk.h"
#include "runtime/win32/ui_thread.h"

namespace {

using rt::ComponentKind;
using rt::ComponentRef;

constexpr std::uint32_t kFirstId = 0x7001;
constexpr std::uint32_t kSecondId = 0x7002;
constexpr ComponentRef kFirst{kFirstId, 0, ComponentKind::Window};
constexpr ComponentRef kEvents{kFirstId, 13, ComponentKind::Label};
constexpr ComponentRef kSecond{kSecondId, 0, ComponentKind::Window};
constexpr ComponentRef kSecondEdit{kSecondId, 21, ComponentKind::EditBox};

int openings = 0;

void Show(korvane::Program& p, const std::string& text) { p.ui.SetLabelCaption(kEvents, text); }

void OnKey(korvane::Program& p, int key, int shift) {
  Show(p, "KeyDown " + std::to_string(key) + " " + std::to_string(shift));
}

void ShowMouse(korvane::Program& p, const char* where, int x, int y, int keys) {
  Show(p, std::string("MouseLeftDown ") + where + " " + std::to_string(x) + " " +
              std::to_string(y) + " " + std::to_string(keys));
}
void OnLabelMouse(korvane::Program& p, int x, int y, int keys) { ShowMouse(p, "label", x, y, keys); }
void OnWindowMouse(korvane::Program& p, int x, int y, int keys) { ShowMouse(p, "window", x, y, keys); }

void OnSecondCreated(korvane::Program& p) {
  ++openings;
  p.ui.SetEditText(kSecondEdit, "opening " + std::to_string(openings));
  Show(p, "created " + std::to_string(openings));
}
void OnSecondClosing(korvane::Program& p) { Show(p, "closing " + std::to_string(openings)); }
void CloseSecond(korvane::Program& p) { p.ui.DestroyComponent(kSecond); }

const rt::ControlLayout kSecondControls[] = {
    {.kind = ComponentKind::EditBox, .name = "编辑框1", .id = 21, .parent = {}, .left = 10,
     .top = 10, .width = 200, .height = 22},
    {.kind = ComponentKind::Button, .name = "按钮1", .id = 22, .parent = {}, .left = 10, .top = 40,
     .width = 80, .height = 24, .caption = "关闭", .handler = CloseSecond},
};
const rt::WindowLayout kSecondWindow{
    .name = "第二窗口", .id = kSecondId, .caption = "第二窗口", .left = 120, .top = 120,
    .width = 300, .height = 140, .controls = kSecondControls, .onCreated = OnSecondCreated,
    .onClosing = OnSecondClosing};

void OpenModal(korvane::Program& p) {
  p.ui.LoadWindow(kSecondWindow, {}, true);
  Show(p, p.ui.LabelCaption(kEvents) + ", returned " + std::to_string(openings));
}
void OpenOwned(korvane::Program& p) { p.ui.LoadWindow(kSecondWindow, kFirst, false); }

const rt::ControlLayout kFirstControls[] = {
    {.kind = ComponentKind::EditBox, .name = "编辑框1", .id = 11, .parent = {}, .left = 10,
     .top = 10, .width = 150, .height = 22, .onKeyDown = OnKey},
    {.kind = ComponentKind::EditBox, .name = "编辑框2", .id = 17, .parent = {}, .left = 170,
     .top = 10, .width = 150, .height = 22},
    {.kind = ComponentKind::TransparentLabel, .name = "透明标签1", .id = 12, .parent = {},
     .left = 10, .top = 40, .width = 150, .height = 20, .caption = "点我",
     .onMouseLeftDown = OnLabelMouse},
    {.kind = ComponentKind::Label, .name = "标签1", .id = 13, .parent = {}, .left = 10, .top = 70,
     .width = 380, .height = 20},
    {.kind = ComponentKind::Button, .name = "按钮1", .id = 14, .parent = {}, .left = 10, .top = 100,
     .width = 80, .height = 24, .caption = "模态", .handler = OpenModal},
    {.kind = ComponentKind::Button, .name = "按钮2", .id = 15, .parent = {}, .left = 100,
     .top = 100, .width = 80, .height = 24, .caption = "非模态", .handler = OpenOwned},
};
const rt::WindowLayout kFirstWindow{
    .name = "运行时窗口", .id = kFirstId, .caption = "运行时窗口", .left = 40, .top = 40,
    .width = 420, .height = 260, .controls = kFirstControls, .onMouseLeftDown = OnWindowMouse};

// The "run" form: 0 when the program was started.
int RunCommand(const std::wstring& arguments) {
  const std::wstring hidden = L"run hidden ";
  const std::wstring normal = L"run normal ";
  const bool isHidden = arguments.rfind(hidden, 0) == 0;
  if (!isHidden && arguments.rfind(normal, 0) != 0) return 2;
  const std::wstring line = arguments.substr(isHidden ? hidden.size() : normal.size());
  rt::win32::UiThread uiThread(GetModuleHandleW(nullptr));
  rt::win32::Win32Processes processes(uiThread);
  const bool started = processes.RunCommandLine(rt::win32::ToGbk(line), true,
                                                isHidden ? rt::kShowHidden : rt::kShowNormal);
  return started ? 0 : 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  if (commandLine != nullptr && std::wstring(commandLine).rfind(L"run ", 0) == 0) {
    return RunCommand(commandLine);
  }
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_INTERNET_CLASSES};
  InitCommonControlsEx(&classes);
  rt::win32::UiThread uiThread(instance);
  rt::win32::Win32Backend backend(instance, uiThread);
  korvane::Program program(backend.Get());
  backend.windows.AttachProgram(program);
  backend.windows.LoadStartWindow(kFirstWindow);
  backend.windows.RunMessageLoop();
  backend.windows.ExitProgram(0);
}
