// The program: its state, and its entry through the runtime.
#pragma once

#include "frame/globals.h"
#include "net/discovery_exclusion.h"
#include "runtime/backend.h"

namespace korvane {

struct Program {
  explicit Program(const rt::Backend& backend)
      : ui(backend.windows),
        combo(backend.comboBoxes),
        listBox(backend.listBoxes),
        listView(backend.listViews),
        tree(backend.treeViews),
        grid(backend.grids),
        tray(backend.tray),
        canvas(backend.canvas),
        fileDialog(backend.fileDialogs),
        registry(backend.registry),
        processes(backend.processes),
        files(backend.files),
        profiles(backend.profileFiles),
        web(backend.web),
        wmi(backend.wmi),
        console(backend.console),
        random(backend.random),
        hooks(backend.hooks),
        network(backend.network),
        database(backend.database) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The runtime, one capability each.
  rt::Windows& ui;
  rt::ComboBoxes& combo;
  rt::ListBoxes& listBox;
  rt::ListViews& listView;
  rt::TreeViews& tree;
  rt::Grids& grid;
  rt::Tray& tray;
  rt::Canvas& canvas;
  rt::FileDialogs& fileDialog;
  rt::Registry& registry;
  rt::Processes& processes;
  rt::Files& files;
  rt::ProfileFiles& profiles;
  rt::Web& web;
  rt::Wmi& wmi;
  rt::Console& console;
  rt::Random& random;
  rt::Hooks& hooks;
  rt::Network& network;
  rt::Database& database;

  Globals globals;
  // Taken for the whole of an adapter discovery and by every handler that works on the adapter
  // box, the adapter arrays or the scratch file (see net/adapter_discovery.h).
  DiscoveryExclusion discovery;
  // True while 开始优化's service run is in progress (it lets events through, so a click on the
  // button can reach the program during the run); only the user-interface thread touches it.
  bool serviceRunInProgress = false;
};

// The entry: creates the globals, registers their release, loads MainWindow and runs the
// message loop; ends the process with code 0.
void ProgramStart(Program& program);
int StartupRoutine();
void EmptyRoutine();

}  // namespace korvane
