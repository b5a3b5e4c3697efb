// The program's global state: every value that lives longer than one handler.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/array.h"
#include "runtime/console.h"
#include "runtime/network.h"
#include "runtime/hooks.h"
#include "runtime/text.h"

namespace korvane {

using rt::Array;
using rt::Text;

// One value of a Run key: its name and its command.
struct StartupItem {
  Text name;
  Text path;
};

// What the runtime reports for one network adapter.
using AdapterInfo = rt::AdapterInfo;

// Screen pixels: left, top, right, bottom.
using CursorClipRect = rt::CursorClipRect;

// The 41 globals, in the order of their slots. InitGlobals gives the arrays and records their
// starting contents; FreeGlobals releases everything they own.
struct Globals {
  rt::ConsoleHandle consoleHandle = 0;
  int consoleDefaultAttribute = 0;
  Array<StartupItem> currentStartupItem;
  Array<StartupItem> startupItems;
  int lockOptions[6] = {};
  Text lockPassword;  // wiped when replaced or released (runtime/wipe.h)
  Text lockMessage;
  rt::HookHandle keyboardHook = 0;
  rt::HookHandle lockScreenHook = 0;
  std::uint32_t currentCanvasWindow = 0;
  std::uint32_t currentCanvasControl = 0;
  Array<Text> adapterKeyPrefixes;
  Array<Text> adapterGuids;
  Array<Text> adapterDeviceIds;
  int savedPolicies[5] = {};
  std::optional<CursorClipRect> clipRect;
  Text externalIp;
  Array<AdapterInfo> startupAdapters;
  int adapterLoopIndex = 0;
  Text locationPage;
  int locationMainPos = 0;
  int locationRef1Pos = 0;
  Array<Text> candidateGuids;
  Array<Text> candidateDeviceIds;
  Array<Text> candidateDescriptions;
  int classSubkeyIndex = 0;
  int candidateIndex = 0;
  Text ipconfigOutput;
  Array<Text> traitLines;
  int traitLineIndex = 0;
  int startupDialogMode = 0;
  int cleanupLoopIndex = 0;
  // True from the lock screen's creation until its lock has been lifted, however it ends.
  bool lockInForce = false;
};

void InitGlobals(Globals& globals);
void FreeGlobals(Globals& globals);

}  // namespace korvane
