// Standard output for tests: a file (the default) or a console with a default attribute, whose
// every write is kept with the attribute it was written in.
#pragma once

#include <mutex>
#include <vector>

#include "runtime/console.h"

namespace rt::headless {

class HeadlessConsole final : public Console {
 public:
  static constexpr ConsoleHandle kConsole = 0xC0;
  static constexpr int kNotAConsole = -1;

  // A stretch of text written in one attribute (kNotAConsole when standard output is a file).
  struct Piece {
    Text text;
    int attribute;
    friend bool operator==(const Piece&, const Piece&) = default;
  };

  // From now on standard output is a console whose attribute is `attribute`.
  void ShowOnConsole(int attribute);
  // Everything written, in order.
  Text Output();
  // The writes, consecutive ones in the same attribute joined.
  std::vector<Piece> Pieces();
  // The console's attribute now.
  int Attribute();

  void WriteStdout(const Text& text) override;
  ConsoleHandle StandardOutputConsole() override;
  int CurrentTextAttribute(ConsoleHandle console) override;
  bool SetConsoleTextAttribute(ConsoleHandle console, int attribute) override;

 private:
  std::mutex mutex_;
  bool console_ = false;
  int attribute_ = 0x07;
  std::vector<Piece> pieces_;
};

}  // namespace rt::headless
