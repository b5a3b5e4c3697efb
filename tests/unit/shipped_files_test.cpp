// The data and batch files shipped beside korvane.exe, checked where they are kept (shipped/).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "runtime/record_file.h"
#include "test_support.h"

namespace {

using rt::Text;

// Reads in binary mode, so line ends and GBK bytes reach the checks unchanged. A file that cannot
// be opened fails the test but still yields empty text, because ASSERT cannot be used in a
// function that returns a value; callers must cope with that.
Text ReadShipped(const std::string& name) {
  // The literals of this file are GBK; the file system's names are UTF-8.
  std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/shipped/" + testing_support::Utf8(name), std::ios::binary);
  EXPECT_TRUE(in) << name;
  return Text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool EndsWith(const Text& text, const Text& end) {
  // The length test must come first: the subtraction is unsigned and would wrap for a text shorter
  // than the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(ShippedFiles, TheListFileIsWhatTheToolMakesOfItsList) {
  const Text list = ReadShipped("filelist.txt");
  const Text shipped = ReadShipped("filelist.edb");
  std::optional<rt::ByteArray> built = rt::BuildListFile(rt::ListEntries(list));
  ASSERT_TRUE(built);
  EXPECT_EQ(rt::TextToBytes(shipped), *built) << "run: kvrecdb build shipped/filelist.txt shipped/filelist.edb";
  std::optional<rt::RecordFile> file = rt::RecordFile::Parse(rt::TextToBytes(shipped));
  ASSERT_TRUE(file);
  EXPECT_TEXT_EQ(rt::DumpRecordFile(*file), list);
}

TEST(ShippedFiles, TheListNamesOnlyJunkInTheWindowsFolder) {
  const std::vector<Text> entries = rt::ListEntries(ReadShipped("filelist.txt"));
  ASSERT_FALSE(entries.empty());
  for (const Text& entry : entries) {
    const Text folded = rt::FoldTextCase(entry);
    // The position counts from 1, so the folder keeps its backslash. For "c:\windows\temp\a.tmp"
    // it is 16, giving "c:\windows\temp\" and "a.tmp".
    const int slash = rt::FindTextLast(folded, "\\");
    const Text folder = rt::TextLeft(folded, slash);
    const Text name = folded.substr(static_cast<std::size_t>(slash));
    EXPECT_EQ(folded.rfind("c:\\windows\\", 0), 0u) << entry;
    // Wildcards may stand only in the name; in the folder part they could match other folders.
    EXPECT_EQ(folder.find_first_of("*?"), Text::npos) << entry;
    // An entry with ".." could pass the prefix check above and still lead out of the Windows
    // folder.
    EXPECT_EQ(folder.find(".."), Text::npos) << entry;
    // Everything in the system's temporary folder; elsewhere only temporary files, logs and dumps.
    const bool junkName = EndsWith(name, ".tmp") || EndsWith(name, ".log") || EndsWith(name, ".dmp") ||
                          EndsWith(name, ".cab");
    EXPECT_TRUE(folder == "c:\\windows\\temp\\" || junkName) << entry;
    // A second, narrower rule for this folder: "cbs.log" passes as a log above but fails here,
    // while "cbspersist_1.cab" passes both.
    EXPECT_FALSE(folder == "c:\\windows\\logs\\cbs\\" && name.rfind("cbspersist_", 0) != 0)
        << entry << ": only the persisted copies of the servicing log go";
  }
}

TEST(ShippedFiles, TheBatchIsGbkWithCrLfAndEmptiesOnlyTheTwoTemporaryFolders) {
  const Text batch = ReadShipped("清理系统垃圾WIN7安全专版.bat");
  ASSERT_FALSE(batch.empty());
  // Bytes that are not GBK would not survive the trip to UTF-8 and back unchanged.
  EXPECT_EQ(testing_support::Gbk(testing_support::Utf8(batch)), batch) << "not GBK";
  EXPECT_TRUE(EndsWith(batch, "\r\n"));
  for (std::size_t at = batch.find('\n'); at != Text::npos; at = batch.find('\n', at + 1)) {
    EXPECT_TRUE(at > 0 && batch[at - 1] == '\r') << "a line ended by LF alone at byte " << at;
  }
  // What is deleted goes through the one routine, and that routine is called for the two folders.
  std::vector<Text> deletes, calls;
  for (const Text& line : rt::ListEntries(batch)) {
    const Text folded = rt::FoldTextCase(rt::TrimText(line));
    // The blank before "rd" finds it inside a "for ... do rd" line as well as at the start of a
    // line.
    if (folded.rfind("del ", 0) == 0 || folded.find(" rd ") != Text::npos || folded.rfind("rd ", 0) == 0) {
      deletes.push_back(folded);
    }
    if (folded.find("call :clean") != Text::npos) calls.push_back(folded);
  }
  // Compares whole lists, in order, so a further deletion or call fails here until it is added on
  // purpose. The texts are in lower case because the lines were folded.
  EXPECT_TEXT_EQ(deletes, (std::vector<Text>{"del /f /q /a \"%~f1\\*\" >nul 2>nul",
                                             "for /f \"delims=\" %%d in ('dir /a:d /b \"%~f1\" 2^>nul') do rd /s /q \"%~f1\\%%d\" >nul 2>nul"}));
  EXPECT_TEXT_EQ(calls, (std::vector<Text>{"if defined temp call :clean \"%temp%\"",
                                           "if defined systemroot call :clean \"%systemroot%\\temp\""}));
  // The guard leaves the routine unless the folder's last part is "Temp" in any case. It is
  // searched for in the unfolded batch, so its spelling must match exactly.
  EXPECT_NE(batch.find("if /i not \"%~nx1\"==\"Temp\" goto :eof"), Text::npos);
}

}  // namespace
