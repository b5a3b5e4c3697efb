/*
 * Sets up the program's shared state before the first window loads and releases it in the exit
 * routine, after EndLockAtExit has run.
 */
#include "frame/globals.h"

#include "runtime/wipe.h"

namespace korvane {

// Numbers and texts are not touched here; they start from their member initialisers, so a second
// call would not reset them.
void InitGlobals(Globals& g) {
  g.currentStartupItem = Array<StartupItem>(1);
  g.startupItems = {};
  g.adapterKeyPrefixes = Array<Text>(3);
  g.adapterGuids = {};
  g.adapterDeviceIds = {};
  g.clipRect = CursorClipRect{};
  g.startupAdapters = {};
  g.candidateGuids = {};
  g.candidateDeviceIds = {};
  g.candidateDescriptions = {};
  g.traitLines = {};
}

void FreeGlobals(Globals& g) {
  g.currentStartupItem.Release();
  g.startupItems.Release();
  // Must precede the swap, which gives the buffer away to be freed while still holding the
  // password's characters.
  rt::WipeText(g.lockPassword);
  Text().swap(g.lockPassword);
  Text().swap(g.lockMessage);
  g.adapterKeyPrefixes.Release();
  g.adapterGuids.Release();
  g.adapterDeviceIds.Release();
  g.clipRect.reset();
  Text().swap(g.externalIp);
  g.startupAdapters.Release();
  Text().swap(g.locationPage);
  g.candidateGuids.Release();
  g.candidateDeviceIds.Release();
  g.candidateDescriptions.Release();
  Text().swap(g.ipconfigOutput);
  g.traitLines.Release();
}

}  // namespace korvane
