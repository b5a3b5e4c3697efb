// The whole Win32 runtime: one implementation of each capability, and the Backend a Program is
// built from. Constructed on the thread that is to own the windows (the UiThread's).
#pragma once

#include <windows.h>

#include "runtime/backend.h"
#include "runtime/win32/canvas_win32.h"
#include "runtime/win32/combo_box_win32.h"
#include "runtime/win32/console_win32.h"
#include "runtime/win32/database_win32.h"
#include "runtime/win32/file_dialog_win32.h"
#include "runtime/win32/files_win32.h"
#include "runtime/win32/grid_win32.h"
#include "runtime/win32/hooks_win32.h"
#include "runtime/win32/list_box_win32.h"
#include "runtime/win32/list_view_win32.h"
#include "runtime/win32/network_win32.h"
#include "runtime/win32/processes_win32.h"
#include "runtime/win32/profile_files_win32.h"
#include "runtime/win32/random_win32.h"
#include "runtime/win32/registry_win32.h"
#include "runtime/win32/tray_win32.h"
#include "runtime/win32/tree_view_win32.h"
#include "runtime/win32/ui_thread.h"
#include "runtime/win32/web_win32.h"
#include "runtime/win32/windows_win32.h"
#include "runtime/win32/wmi_win32.h"

namespace rt::win32 {

// Owns every capability object as a direct member, so they are all created and destroyed together.
// C++ builds members in the order they are declared below, not in the order of the constructor's
// list, and destroys them in reverse. A member passed to another's constructor must therefore be
// declared before it.
class Win32Backend {
 public:
  Win32Backend(HINSTANCE instance, UiThread& uiThread)
      : windows(instance, uiThread),
        comboBoxes(windows),
        listBoxes(windows),
        listViews(windows),
        treeViews(windows),
        grids(windows),
        tray(windows),
        canvas(windows),
        fileDialogs(windows),
        processes(uiThread),
        web(uiThread),
        wmi(uiThread),
        hooks(uiThread),
        database(files) {}
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  // The references stay valid while this object lives.
  Backend Get() { return BackendOf(*this); }

  // Must stay ahead of the controls, tray, canvas and file dialogs, whose constructors receive it.
  // Being first, it is also destroyed last, after everything that was built with it.
  Win32Windows windows;
  Win32ComboBoxes comboBoxes;
  Win32ListBoxes listBoxes;
  Win32ListViews listViews;
  Win32TreeViews treeViews;
  Win32Grids grids;
  Win32Tray tray;
  Win32Canvas canvas;
  Win32FileDialogs fileDialogs;
  Win32Registry registry;
  Win32Processes processes;
  // Must stay above `database`, which is constructed with it; the constructor's list does not
  // mention it because it is default-constructed.
  Win32Files files;
  Win32ProfileFiles profileFiles;
  Win32Web web;
  Win32Wmi wmi;
  Win32Console console;
  Win32Random random;
  Win32Hooks hooks;
  Win32Network network;
  Win32Database database;
};

}  // namespace rt::win32
