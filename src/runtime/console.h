// Standard output and the colour of the console that shows it.
//
// Standard output is what the process was started with: a console, a file, a pipe, or nothing.
// A program started from a command prompt without a console of its own writes into that prompt's
// console. Nothing here fails for the caller: with no standard output the text goes nowhere.
#pragma once

#include <cstdint>

#include "runtime/text.h"

namespace rt {

// A console screen's output handle, as Windows gives it; 0 for none.
using ConsoleHandle = std::uintptr_t;

class Console {
 public:
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  virtual ~Console() = default;

  // The text's bytes, in order and unchanged, to standard output; no line end is added. A
  // console shows them as GBK text.
  virtual void WriteStdout(const Text& text) = 0;
  // The console that shows standard output; 0 when standard output is a file, a pipe or nothing.
  virtual ConsoleHandle StandardOutputConsole() = 0;
  // The character attribute the console writes with now (0x07, light grey on black, when it
  // cannot be read).
  virtual int CurrentTextAttribute(ConsoleHandle console) = 0;
  // The declared Windows function: the attribute of the text written after it; false (and no
  // effect) for a handle that is not a console's.
  virtual bool SetConsoleTextAttribute(ConsoleHandle console, int attribute) = 0;
};

}  // namespace rt
