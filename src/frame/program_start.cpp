#include "frame/program.h"
#include "lock/lock_screen.h"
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
  // However the program ends, a lock still in force is lifted first: hooks, cursor, lock effect
  // and policy values as before the lock.
  ui.RegisterEndingRoutine([&program] { LiftLockAtEnd(program); });
  StartupRoutine();
  ui.AttachProgram(program);
  program.hooks.AttachProgram(program);
  ui.LoadStartWindow(ui::main::MainWindowLayout());
  ui.RunMessageLoop();
  ui.ExitProgram(0);
}

}  // namespace korvane
