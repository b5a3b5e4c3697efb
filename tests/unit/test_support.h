// Shared fixture of the unit tests: the program on the headless backend with MainWindow loaded.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "frame/program.h"
#include "runtime/headless/backend_headless.h"
#include "ui/main_window.h"

namespace testing_support {

// GBK bytes as UTF-8, for readable failures and for writing expectations in UTF-8.
std::string Utf8(const std::string& gbk);
std::string Gbk(const std::string& utf8);

::testing::AssertionResult TextsEqual(const char* actualExpr, const char* expectedExpr,
                                      const std::string& actual, const std::string& expected);
::testing::AssertionResult TextsEqual(const char* actualExpr, const char* expectedExpr,
                                      const std::vector<std::string>& actual,
                                      const std::vector<std::string>& expected);

// How many rounds a seeded fuzz loop runs: `brief` in ./test, KORVANE_FUZZ_ITERATIONS when set
// (for longer runs by hand).
inline int FuzzIterations(int brief) {
  const char* env = std::getenv("KORVANE_FUZZ_ITERATIONS");
  return env != nullptr ? std::atoi(env) : brief;
}

// Every byte of a literal, zero bytes included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() : program(backend.Get()) {
    korvane::InitGlobals(program.globals);
    ui.AttachProgram(program);
    ui.LoadWindow(ui::main::MainWindowLayout());
  }

  // The headless runtime, and each of its capabilities under the name the tests use.
  rt::headless::HeadlessBackend backend;
  rt::headless::HeadlessWindows& ui = backend.windows;
  rt::headless::HeadlessComboBoxes& combo = backend.comboBoxes;
  rt::headless::HeadlessListViews& listViews = backend.listViews;
  rt::headless::HeadlessFileDialogs& fileDialogs = backend.fileDialogs;
  rt::headless::HeadlessRegistry& registry = backend.registry;
  rt::headless::HeadlessProcesses& processes = backend.processes;
  rt::headless::HeadlessFiles& files = backend.files;
  rt::headless::HeadlessConsole& console = backend.console;
  rt::headless::HeadlessRandom& random = backend.random;
  rt::headless::HeadlessNetwork& network = backend.network;
  korvane::Program program;
};

}  // namespace testing_support

// Text comparisons that show GBK texts as UTF-8 when they fail.
#define EXPECT_TEXT_EQ(actual, expected) \
  EXPECT_PRED_FORMAT2(::testing_support::TextsEqual, actual, expected)
#define ASSERT_TEXT_EQ(actual, expected) \
  ASSERT_PRED_FORMAT2(::testing_support::TextsEqual, actual, expected)
