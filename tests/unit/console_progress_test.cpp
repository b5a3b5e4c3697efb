// The colour brackets of the progress text, on a console and on a file.
#include "net/console_progress.h"
#include "test_support.h"

namespace {

using namespace testing_support;
using Piece = rt::headless::HeadlessConsole::Piece;
// Stands in the attribute's place in a Piece when the text went to a file.
constexpr int kFile = rt::headless::HeadlessConsole::kNotAConsole;

class ConsoleColour : public ProgramTest {};

TEST_F(ConsoleColour, AResultIsWrittenInItsColourAndTheConsoleGoesBackToItsOwnDefault) {
  console.ShowOnConsole(0x1E);  // not the usual 0x07: the default must be read, not assumed
  // Called without a colour, this records the console's attribute, here 0x1E, to which WriteResult
  // returns after each result.
  korvane::SetConsoleColour(program);
  console.WriteStdout(">step....");
  korvane::WriteResult(program, korvane::kFailureColour, "failed\r\n");
  console.WriteStdout(">next....");
  korvane::WriteResult(program, korvane::kSuccessColour, "done\r\n");
  EXPECT_EQ(console.Pieces(), (std::vector<Piece>{{">step....", 0x1E}, {"failed\r\n", 0x0C},
                                                   {">next....", 0x1E}, {"done\r\n", 0x0A}}));
  EXPECT_EQ(console.Attribute(), 0x1E);
  EXPECT_EQ(program.globals.consoleHandle, rt::headless::HeadlessConsole::kConsole);
  EXPECT_EQ(program.globals.consoleDefaultAttribute, 0x1E);
}

TEST_F(ConsoleColour, TheDefaultIsTheAttributeInForceAtTheFirstColourChange) {
  console.ShowOnConsole(0x07);
  // Only the first of these calls may record the default. If the second did so too, the last would
  // restore 0x0A, the success colour, instead of 0x07.
  korvane::SetConsoleColour(program, korvane::kSuccessColour);
  korvane::SetConsoleColour(program, korvane::kFailureColour);
  korvane::SetConsoleColour(program);
  EXPECT_EQ(console.Attribute(), 0x07);
}

TEST_F(ConsoleColour, OnAFileTheBytesArriveInOrderWithNothingBetweenThem) {
  korvane::SetConsoleColour(program);
  console.WriteStdout(">写入....");
  korvane::WriteResult(program, korvane::kSuccessColour, "写入成功\r\n");
  // One single piece shows that the colour changes put nothing into the file.
  EXPECT_EQ(console.Pieces(), (std::vector<Piece>{{">写入....写入成功\r\n", kFile}}));
  EXPECT_EQ(program.globals.consoleHandle, 0u);
}

TEST_F(ConsoleColour, AConsoleFoundAfterAFileStillGetsItsOwnDefaultBack) {
  korvane::WriteResult(program, korvane::kSuccessColour, "a");
  // The earlier write found no console, and that must not stick: the next one looks again, records
  // 0x2F and restores it, as the piece "c" shows.
  console.ShowOnConsole(0x2F);
  korvane::WriteResult(program, korvane::kFailureColour, "b");
  console.WriteStdout("c");
  EXPECT_EQ(console.Pieces(), (std::vector<Piece>{{"a", kFile}, {"b", 0x0C}, {"c", 0x2F}}));
}

}  // namespace
