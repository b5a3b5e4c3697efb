#include "runtime/win32/file_dialog_win32.h"

#include <commdlg.h>

#include <utility>
#include <vector>

#include "runtime/win32/gbk.h"
#include "runtime/win32/layout_window.h"

namespace rt::win32 {
namespace {

// Room for the longest path Windows can hand back.
constexpr DWORD kPathChars = 32768;

}  // namespace

bool LayoutWindow::ShowOpenFileDialog(std::uint32_t control) {
  const Control* dialog = Find(control);
  if (dialog == nullptr || dialog->layout->kind != ComponentKind::FileDialog) return false;
  std::vector<wchar_t> file(kPathChars, L'\0');
  OPENFILENAMEW request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = window_;
  request.lpstrFile = file.data();
  request.nMaxFile = kPathChars;
  // No filter, title or start folder: every file is offered. The program's current folder stays,
  // since it starts its batch and registration files by their bare names.
  request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  // Runs its own message loop: the program's other events (and the calls other threads send
  // here) go on meanwhile. Cancelled, or failed (CommDlgExtendedError() non-zero), the name stays.
  if (!GetOpenFileNameW(&request)) return false;
  // A path GBK cannot hold would read as another path ("?" in it): its short path serves when
  // GBK holds that, otherwise the choice counts as none.
  Text chosenPath;
  if (!ToGbkPath(file.data(), chosenPath)) return false;
  // Looked up again: the window may have lost its controls while the dialog was open.
  Control* chosen = Find(control);
  if (chosen == nullptr) return false;
  chosen->fileName = std::move(chosenPath);
  return true;
}

Text LayoutWindow::FileDialogFileName(std::uint32_t control) const {
  const Control* dialog = Find(control);
  return dialog == nullptr ? Text() : dialog->fileName;
}

bool Win32FileDialogs::ShowOpenFileDialog(ComponentRef dialog) {
  return windows_.OnUiThread([&] {
    LayoutWindow* window = windows_.WindowOf(dialog);
    return window != nullptr && window->ShowOpenFileDialog(dialog.control);
  });
}

Text Win32FileDialogs::FileDialogFileName(ComponentRef dialog) {
  return windows_.OnUiThread([&] {
    const LayoutWindow* window = windows_.WindowOf(dialog);
    return window == nullptr ? Text() : window->FileDialogFileName(dialog.control);
  });
}

}  // namespace rt::win32
