// Standard output and the console text colour on Win32.
//
// Standard output is the handle the process was started with. A window program started from a
// command prompt has none: it attaches to the prompt's console and writes there. Texts go to a
// console as GBK converted to UTF-16 (so they show right whatever the console's code page), to a
// file or a pipe as their exact bytes.
#pragma once

#include <windows.h>

#include <mutex>

#include "runtime/console.h"
#include "runtime/win32/handles.h"

namespace rt::win32 {

class Win32Console final : public Console {
 public:
  void WriteStdout(const Text& text) override;
  ConsoleHandle StandardOutputConsole() override;
  int CurrentTextAttribute(ConsoleHandle console) override;
  bool SetConsoleTextAttribute(ConsoleHandle console, int attribute) override;

 private:
  struct Output {
    HANDLE handle = nullptr;  // nullptr: no standard output
    bool console = false;
  };
  // Standard output, found at the first use.
  const Output& Opened();

  std::once_flag opened_;
  Output output_;
  UniqueHandle attached_;  // the prompt's console screen, when the process attached to it
  std::mutex writing_;
};

}  // namespace rt::win32
