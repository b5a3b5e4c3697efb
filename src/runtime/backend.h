// One implementation of each runtime capability: what the program is built from.
#pragma once

#include "runtime/canvas.h"
#include "runtime/combo_box.h"
#include "runtime/console.h"
#include "runtime/database.h"
#include "runtime/file_dialog.h"
#include "runtime/files.h"
#include "runtime/grid.h"
#include "runtime/hooks.h"
#include "runtime/list_box.h"
#include "runtime/list_view.h"
#include "runtime/network.h"
#include "runtime/processes.h"
#include "runtime/profile_files.h"
#include "runtime/random.h"
#include "runtime/registry.h"
#include "runtime/tray.h"
#include "runtime/tree_view.h"
#include "runtime/web.h"
#include "runtime/windows.h"
#include "runtime/wmi.h"

namespace rt {

// The implementations outlive every Program built from them.
struct Backend {
  Windows& windows;
  ComboBoxes& comboBoxes;
  ListBoxes& listBoxes;
  ListViews& listViews;
  TreeViews& treeViews;
  Grids& grids;
  Tray& tray;
  Canvas& canvas;
  FileDialogs& fileDialogs;
  Registry& registry;
  Processes& processes;
  Files& files;
  ProfileFiles& profileFiles;
  Web& web;
  Wmi& wmi;
  Console& console;
  Random& random;
  Hooks& hooks;
  Network& network;
  Database& database;
};

// The Backend of an object that holds one implementation of each capability under the member
// names of Backend.
template <class Implementations>
Backend BackendOf(Implementations& all) {
  return Backend{
      .windows = all.windows,
      .comboBoxes = all.comboBoxes,
      .listBoxes = all.listBoxes,
      .listViews = all.listViews,
      .treeViews = all.treeViews,
      .grids = all.grids,
      .tray = all.tray,
      .canvas = all.canvas,
      .fileDialogs = all.fileDialogs,
      .registry = all.registry,
      .processes = all.processes,
      .files = all.files,
      .profileFiles = all.profileFiles,
      .web = all.web,
      .wmi = all.wmi,
      .console = all.console,
      .random = all.random,
      .hooks = all.hooks,
      .network = all.network,
      .database = all.database,
  };
}

}  // namespace rt
