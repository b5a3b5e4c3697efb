// The program: its state, and its entry through the runtime.
#pragma once

#include <mutex>

#include "frame/globals.h"
#include "runtime/system.h"
#include "runtime/ui.h"

namespace korvane {

struct Program {
  Program(rt::UserInterface& userInterface, rt::SystemServices& systemServices)
      : ui(userInterface), sys(systemServices) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  rt::UserInterface& ui;
  rt::SystemServices& sys;
  Globals globals;
  // Held for the whole of an adapter discovery and by every handler that works on the adapter
  // box, the adapter arrays or the scratch file (see net/adapter_discovery.h).
  std::recursive_mutex discoveryGate;
};

// The entry: creates the globals, registers their release, loads MainWindow and runs the
// message loop; ends the process with code 0.
void ProgramStart(Program& program);
int StartupRoutine();
void EmptyRoutine();

}  // namespace korvane
