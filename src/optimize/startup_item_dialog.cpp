/*
 * Serves adding and modifying with one shared dialog. The opener leaves the mode in the globals,
 * where the created handler finds it and decides whether to fill the edit boxes. Saving writes the
 * boxes' texts to the registry and refreshes the list before destroying the window.
 */
#include "optimize/startup_item_dialog.h"

#include "optimize/startup_items.h"
#include "ui/startup_item_dialog.h"

namespace korvane {
namespace {

using namespace ui::startup_dialog;

void OpenStartupItemDialog(Program& p, int mode) {
  // Must be set before LoadWindow: the window is modal, so OnStartupDialogCreated reads the mode
  // before that call returns.
  p.globals.startupDialogMode = mode;
  p.ui.LoadWindow(StartupItemDialogLayout(), {}, true);
}

}  // namespace

void AddStartupItem(Program& p) { OpenStartupItemDialog(p, kStartupDialogAdd); }

void ModifyStartupItem(Program& p) { OpenStartupItemDialog(p, kStartupDialogModify); }

void OnStartupDialogCreated(Program& p) {
  if (p.globals.startupDialogMode != kStartupDialogModify) return;
  const StartupItem& current = p.globals.currentStartupItem[1];
  p.ui.SetEditText(编辑框_文件名, current.name);
  p.ui.SetEditText(编辑框_文件路径, current.path);
}

void BrowseStartupItemPath(Program& p) {
  // Without a chosen file, the path already in the box stays.
  if (!p.fileDialog.ShowOpenFileDialog(通用对话框1)) return;
  p.ui.SetEditText(编辑框_文件路径, p.fileDialog.FileDialogFileName(通用对话框1));
}

void SaveStartupItem(Program& p) {
  // The name as typed is the value's name, backslashes and all; an empty one names the key's
  // unnamed value.
  const Text name = p.ui.EditText(编辑框_文件名);
  const Text command = p.ui.EditText(编辑框_文件路径);
  p.registry.WriteRegistryValue(rt::kLocalMachine, kLocalMachineRunKey, name, command);
  RefreshStartupItems(p);
  p.ui.DestroyComponent(StartupItemDialog);
}

void CancelStartupItemDialog(Program& p) { p.ui.DestroyComponent(StartupItemDialog); }

}  // namespace korvane
