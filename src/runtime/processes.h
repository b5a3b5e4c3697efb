// Processes: command lines started, shell opens, and sleeping. All texts are GBK. Every operation
// may be called from any thread; a wait on the user-interface thread keeps serving the calls
// other threads send there.
#pragma once

#include "runtime/text.h"

namespace rt {

// The operation of ShellOpen that opens a file or program as a double click does.
inline constexpr int kShellOperationOpen = 4;

// Show modes of RunCommandLine.
inline constexpr int kShowHidden = 1;
inline constexpr int kShowNormal = 2;  // the default: the program's window appears as usual

class Processes {
 public:
  Processes() = default;
  Processes(const Processes&) = delete;
  Processes& operator=(const Processes&) = delete;
  virtual ~Processes() = default;

  // Starts a command line (a bare program name is found by Windows's search for it). With
  // `wait` it returns when the program has ended. True when the program was started.
  virtual bool RunCommandLine(const Text& commandLine, bool wait, int showMode = kShowNormal) = 0;
  // Opens `file` through the shell, as Windows resolves it: a bare name is a program found as the
  // Run box finds one (registered application paths, the current folder, the search path), or a
  // document opened by the program its type is registered to (".msc": the management console).
  // The program's window is shown; nothing waits for it. `operation` must be
  // kShellOperationOpen. False when nothing could be opened; no error is ever shown to the user.
  virtual bool ShellOpen(int operation, const Text& file, const Text& parameters = {},
                         const Text& folder = {}) = 0;
  virtual void SleepMilliseconds(int milliseconds) = 0;
};

}  // namespace rt
