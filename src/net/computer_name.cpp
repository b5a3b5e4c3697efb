#include "net/computer_name.h"

#include "frame/program.h"
#include "net/console_progress.h"
#include "ui/main_window.h"

namespace korvane {
namespace {

using ui::main::计算机名_编辑框;

// In the order they are written; the part after the last backslash names the value.
constexpr const char* kNameValues[] = {
    "System\\CurrentControlSet\\Control\\ComputerName\\ActiveComputerName\\ComputerName",
    "System\\CurrentControlSet\\Control\\ComputerName\\ComputerName\\ComputerName",
    "System\\CurrentControlSet\\Services\\Tcpip\\Parameters\\NV Hostname",
    "System\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Hostname",
};

// Writes the four values, stopping at the first refused one (those written stay written), and
// reports the outcome on standard output and then in a message box.
void RenameComputer(Program& p, const Text& name) {
  SetConsoleColour(p);
  p.console.WriteStdout(">正在指定新计算机名称《" + name + "》.... ");
  bool written = true;
  for (const char* path : kNameValues) {
    if (!p.registry.WriteRegistryValue(rt::kLocalMachine, path, name)) {
      written = false;
      break;
    }
  }
  WriteResult(p, written ? kSuccessColour : kFailureColour, written ? "修改完毕" : "修改失败");
  p.ui.ShowMessage(written ? "修改成功" : "修改失败", 0);
}

}  // namespace

void ChangeComputerName(Program& p) { RenameComputer(p, p.ui.EditText(计算机名_编辑框)); }

void ChangeComputerNameRandom(Program& p) {
  p.random.SeedRandom();
  const Text name = rt::ToText(p.random.RandomInRange(111111, 999999));
  p.ui.SetEditText(计算机名_编辑框, name);
  RenameComputer(p, name);
}

void RandomizeComputerName(Program& p) { ChangeComputerNameRandom(p); }

}  // namespace korvane
