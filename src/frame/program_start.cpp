#include "frame/program.h"
#include "ui/main_window.h"

namespace korvane {

void EmptyRoutine() {}

int StartupRoutine() {
  EmptyRoutine();
  return 0;
}

void ProgramStart(Program& program) {
  rt::Windows& ui = program.ui;
  InitGlobals(program.globals);
  ui.RegisterExitRoutine([&program] { FreeGlobals(program.globals); });
  StartupRoutine();
  ui.AttachProgram(program);
  ui.LoadStartWindow(ui::main::MainWindowLayout());
  ui.RunMessageLoop();
  ui.ExitProgram(0);
}

}  // namespace korvane
