#include "tools/launchers.h"

#include "frame/program.h"
#include "frame/settings_file.h"

namespace korvane {
namespace {

// An address the browser line may end with: a web address, one word (so it cannot add options of
// its own to the command line), no quotes and no commas (explorer reads a comma as the separator
// of its own options).
bool IsWebAddress(const Text& address) {
  const Text lower = rt::FoldTextCase(address);
  if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) return false;
  for (const char c : address) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',') return false;
  }
  return true;
}

void Start(Program& p, LaunchForm form, const Text& target) {
  switch (form) {
    case LaunchForm::ShellOpen:
      p.processes.ShellOpen(rt::kShellOperationOpen, target);
      return;
    case LaunchForm::Shown:
      p.processes.RunCommandLine(target, false);
      return;
    case LaunchForm::HiddenWaited:
      p.processes.RunCommandLine(target, true, rt::kShowHidden);
      return;
    case LaunchForm::HiddenAtOnce:
      p.processes.RunCommandLine(target, false, rt::kShowHidden);
      return;
  }
}

// The file is looked for in the current folder, as the registry editor will look for it.
void ImportRegistration(Program& p, const Launcher& launcher) {
  const Registration& registration = *launcher.registration;
  const bool present = p.files.FileSize(registration.file) >= 0;
  if (present && p.processes.RunCommandLine(launcher.target, false)) {
    p.ui.ShowMessage(registration.doneMessage, rt::kMessageOk);
  } else {
    p.ui.ShowMessage(kRegistrationMissing, rt::kMessageExclamation);
  }
}

// The address is read when the item is chosen; an item without a usable address starts nothing.
void OpenForum(Program& p, const Launcher& launcher) {
  const Text address = rt::TrimText(p.profiles.ReadIniText(
      SettingsFilePath(p), kForumSection,
      "url" + rt::ToText(launcher.forum)));
  if (!IsWebAddress(address)) return;
  Start(p, launcher.form, launcher.target + address);
}

}  // namespace

void OpenDisplaySettings(Program& p, const Text& page) {
  p.processes.RunCommandLine("rundll32.exe shell32.dll,Control_RunDLL desk.cpl,," + page, false);
}

void OpenMouseKeyboardApplet(Program& p, const Text& page) {
  p.processes.RunCommandLine("rundll32.exe shell32.dll,Control_RunDLL main.cpl @" + page, false);
}

void OpenRegionalApplet(Program& p, const Text& page) {
  p.processes.RunCommandLine("rundll32.exe shell32.dll,Control_RunDLL intl.cpl,," + page, false);
}

void OpenSoundApplet(Program& p, const Text& page) {
  p.processes.RunCommandLine("rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl,," + page, false);
}

void Launch(Program& p, const Launcher& launcher) {
  if (launcher.applet != nullptr) {
    launcher.applet(p, launcher.target);
  } else if (launcher.registration != nullptr) {
    ImportRegistration(p, launcher);
  } else if (launcher.forum != 0) {
    OpenForum(p, launcher);
  } else {
    Start(p, launcher.form, launcher.target);
  }
}

}  // namespace korvane
