// Profile (INI) files: sections, keys and their texts, in the format of the Windows profile
// functions (runtime/profile_file.h says what is read and written). All texts are GBK. Every
// operation may be called from any thread.
#pragma once

#include "runtime/array.h"
#include "runtime/text.h"

namespace rt {

class ProfileFiles {
 public:
  ProfileFiles() = default;
  ProfileFiles(const ProfileFiles&) = delete;
  ProfileFiles& operator=(const ProfileFiles&) = delete;
  virtual ~ProfileFiles() = default;

  // The section names in file order; an empty array when the file is missing or unreadable.
  virtual Array<Text> IniSectionNames(const Text& path) = 0;
  // The key's text; "" when the file, the section or the key is missing.
  virtual Text ReadIniText(const Text& path, const Text& section, const Text& key) = 0;
  // Sets the key's text, creating the file, the section and the key as needed. False, with the
  // file as it was, when the write fails or is refused: a section name holding "]", CR or LF, a
  // key holding "=", CR or LF, a value holding CR or LF, or a file that is there but cannot be
  // read.
  virtual bool WriteIniText(const Text& path, const Text& section, const Text& key,
                            const Text& value) = 0;
};

}  // namespace rt
