// Profile (INI) files, read and written by the runtime itself in the format of the Windows
// profile functions, so that a file either side wrote is read right by the other:
//
// - The file is GBK text. Lines end at CR LF, LF or CR; the last line needs no line end. Blanks
//   (space, tab) at either end of a line are ignored, and so are blank lines and comment lines
//   (first character ";").
// - A section line is "[" name "]": the name runs up to the last "]" of the line, blanks around
//   it ignored. Every other line belongs to the section above it as a key line, key "=" value
//   (a line without "=" is a key with the empty value), blanks around key and value ignored and
//   one pair of matching quotes ('' or "") around the whole value dropped. Lines above the first
//   section belong to none.
// - Section and key names compare without regard to the case of ASCII letters (the bytes of a
//   Chinese character are never folded). Where a name occurs twice, the first one counts.
//
// A write changes one line or adds one, and leaves every other byte of the file as it was; new
// lines end in CR LF. The new contents replace the old file in one step, so a write that fails
// leaves the file as it was.
#pragma once

#include <mutex>
#include <vector>

#include "runtime/array.h"
#include "runtime/profile_files.h"
#include "runtime/text.h"

namespace rt {

namespace profile {

// The section names in file order (a name that occurs twice is listed twice, as the Windows
// functions list it).
std::vector<Text> SectionNames(const Text& contents);
// The value of the key in the section; "" when either is missing.
Text ReadValue(const Text& contents, const Text& section, const Text& key);
// Whether the three can be written as lines that read back as they are: a section name holding
// "]", CR or LF, a key holding "=", CR or LF, or a value holding CR or LF cannot.
bool CanWrite(const Text& section, const Text& key, const Text& value);
// The contents with the key of the section set to the value: the key's first line replaced, or
// a line added at the end of the section, or the section added at the end of the file.
// Requires CanWrite.
Text WithValue(const Text& contents, const Text& section, const Text& key, const Text& value);

}  // namespace profile

// What the profile operations need of a file system: a file read whole, and a file's contents
// replaced whole in one step.
class WholeFiles {
 public:
  enum class ReadResult { kRead, kMissing, kFailed };

  WholeFiles() = default;
  WholeFiles(const WholeFiles&) = delete;
  WholeFiles& operator=(const WholeFiles&) = delete;
  virtual ~WholeFiles() = default;

  // kRead with the whole file in `contents`; kMissing when there is no such file; kFailed when
  // it is there but cannot be read (`contents` is then left alone).
  virtual ReadResult ReadWhole(const Text& path, Text& contents) = 0;
  // Writes `contents` to a new file beside `path` and then puts it in the place of `path` in one
  // step. On failure `path` is as it was, byte for byte, and the new file is gone.
  virtual bool ReplaceWhole(const Text& path, const Text& contents) = 0;
};

// The runtime's profile operations over a file system. A missing or unreadable file has no
// sections and reads as the empty text. A write creates the file, the section and the key as
// needed; it is refused, and false is returned, when the names cannot be written (CanWrite) or
// the file is there but cannot be read; false also when the replace fails.
Array<Text> ProfileSectionNames(WholeFiles& files, const Text& path);
Text ReadProfileText(WholeFiles& files, const Text& path, const Text& section, const Text& key);
bool WriteProfileText(WholeFiles& files, const Text& path, const Text& section, const Text& key,
                      const Text& value);

// The profile operations of both backends, over the file system a backend gives.
class PortableProfileFiles : public ProfileFiles, protected WholeFiles {
 public:
  Array<Text> IniSectionNames(const Text& path) final;
  Text ReadIniText(const Text& path, const Text& section, const Text& key) final;
  bool WriteIniText(const Text& path, const Text& section, const Text& key, const Text& value) final;

 private:
  std::mutex writing_;  // one write of this process at a time, from its read to its replace
};

}  // namespace rt
