/*
 * Records what is written to standard output as pieces, each with the attribute in force at the
 * time. Until ShowOnConsole is called there is no console: pieces get kNotAConsole, the handle is
 * 0 and setting an attribute fails. A changed attribute affects later writes only.
 */
#include "runtime/headless/console_headless.h"

namespace rt::headless {

void HeadlessConsole::ShowOnConsole(int attribute) {
  std::lock_guard lock(mutex_);
  console_ = true;
  attribute_ = attribute;
}

Text HeadlessConsole::Output() {
  std::lock_guard lock(mutex_);
  Text all;
  for (const Piece& piece : pieces_) all += piece.text;
  return all;
}

std::vector<HeadlessConsole::Piece> HeadlessConsole::Pieces() {
  std::lock_guard lock(mutex_);
  return pieces_;
}

int HeadlessConsole::Attribute() {
  std::lock_guard lock(mutex_);
  return attribute_;
}

void HeadlessConsole::WriteStdout(const Text& text) {
  std::lock_guard lock(mutex_);
  // An empty write would otherwise leave a piece without text.
  if (text.empty()) return;
  const int attribute = console_ ? attribute_ : kNotAConsole;
  // With 0x07 in force, "a" and "b" become one piece "ab"; after a change to 0x0C, "c" starts a
  // second.
  if (!pieces_.empty() && pieces_.back().attribute == attribute) {
    pieces_.back().text += text;
  } else {
    pieces_.push_back({text, attribute});
  }
}

ConsoleHandle HeadlessConsole::StandardOutputConsole() {
  std::lock_guard lock(mutex_);
  return console_ ? kConsole : 0;
}

int HeadlessConsole::CurrentTextAttribute(ConsoleHandle console) {
  std::lock_guard lock(mutex_);
  return console_ && console == kConsole ? attribute_ : 0x07;
}

bool HeadlessConsole::SetConsoleTextAttribute(ConsoleHandle console, int attribute) {
  std::lock_guard lock(mutex_);
  if (!console_ || console != kConsole) return false;
  attribute_ = attribute;
  return true;
}

}  // namespace rt::headless
