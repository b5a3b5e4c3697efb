// The whole headless runtime: one in-memory implementation of each capability, and the Backend
// a Program is built from. Tests reach each implementation by its member to act and inspect.
#pragma once

#include "runtime/backend.h"
#include "runtime/headless/canvas_headless.h"
#include "runtime/headless/combo_box_headless.h"
#include "runtime/headless/console_headless.h"
#include "runtime/headless/database_headless.h"
#include "runtime/headless/file_dialog_headless.h"
#include "runtime/headless/files_headless.h"
#include "runtime/headless/grid_headless.h"
#include "runtime/headless/hooks_headless.h"
#include "runtime/headless/list_box_headless.h"
#include "runtime/headless/list_view_headless.h"
#include "runtime/headless/network_headless.h"
#include "runtime/headless/processes_headless.h"
#include "runtime/headless/profile_files_headless.h"
#include "runtime/headless/random_headless.h"
#include "runtime/headless/registry_headless.h"
#include "runtime/headless/tray_headless.h"
#include "runtime/headless/tree_view_headless.h"
#include "runtime/headless/web_headless.h"
#include "runtime/headless/windows_headless.h"
#include "runtime/headless/wmi_headless.h"

namespace rt::headless {

class HeadlessBackend {
 public:
  HeadlessBackend() = default;
  // The program's threads end before the services they may use go.
  ~HeadlessBackend() { windows.JoinThreads(); }
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // The references stay valid while this object lives.
  Backend Get() { return BackendOf(*this); }

  HeadlessWindows windows;
  HeadlessComboBoxes comboBoxes{windows};
  HeadlessListBoxes listBoxes{windows};
  HeadlessListViews listViews{windows};
  HeadlessTreeViews treeViews{windows};
  HeadlessGrids grids{windows};
  HeadlessTray tray{windows};
  HeadlessCanvas canvas{windows};
  HeadlessFileDialogs fileDialogs{windows};
  HeadlessRegistry registry;
  HeadlessFiles files;
  HeadlessProcesses processes{files};
  HeadlessProfileFiles profileFiles{files};
  HeadlessWeb web;
  HeadlessWmi wmi;
  HeadlessConsole console;
  HeadlessRandom random;
  HeadlessHooks hooks;
  HeadlessNetwork network;
  HeadlessDatabase database{files};
};

}  // namespace rt::headless
