// kvrecdb: builds the runtime's record file from a list text, and dumps a record file as text.
//
//   kvrecdb build <list text> <record file>   one entry a line (GBK, LF or CR LF; empty lines
//                                             are no entry) -> a list file of one text field
//   kvrecdb dump <record file> [<text file>]  every record as a line, fields separated by tabs,
//                                             lines ended by CR LF; to standard output by default
//
// Exit code 0 on success, 1 when a file cannot be read or written or is no sound record file,
// 2 for a wrong command line.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "runtime/record_file.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

std::optional<rt::ByteArray> ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  rt::ByteArray bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteAll(const char* path, const rt::ByteArray& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "kvrecdb: %s\n", message.c_str());
  return 1;
}

int Build(const char* listPath, const char* outPath) {
  std::optional<rt::ByteArray> list = ReadAll(listPath);
  if (!list) return Fail(std::string("cannot read ") + listPath);
  std::optional<rt::ByteArray> file = rt::BuildListFile(rt::ListEntries(rt::ToText(*list)));
  if (list->size() != rt::ToText(*list).size() || !file) {
    return Fail(std::string(listPath) + " holds a zero byte");
  }
  if (!WriteAll(outPath, *file)) return Fail(std::string("cannot write ") + outPath);
  return 0;
}

int Dump(const char* recordPath, const char* textPath) {
  std::optional<rt::ByteArray> bytes = ReadAll(recordPath);
  if (!bytes) return Fail(std::string("cannot read ") + recordPath);
  std::optional<rt::RecordFile> file = rt::RecordFile::Parse(*bytes);
  if (!file) return Fail(std::string(recordPath) + " is damaged or no record file of ours");
  const rt::ByteArray text = rt::TextToBytes(rt::DumpRecordFile(*file));
  if (textPath != nullptr) {
    return WriteAll(textPath, text) ? 0 : Fail(std::string("cannot write ") + textPath);
  }
  // Standard output in binary, so that the CR LF line ends come out as they are.
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    return Fail("cannot write standard output");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "build" && argc == 4) return Build(argv[2], argv[3]);
  if (command == "dump" && (argc == 3 || argc == 4)) return Dump(argv[2], argc == 4 ? argv[3] : nullptr);
  std::fprintf(stderr,
               "usage: kvrecdb build <list text> <record file>\n"
               "       kvrecdb dump <record file> [<text file>]\n");
  return 2;
}
