// Files and folders: special folders, file sizes, reading and removing files. All texts are GBK.
// Every operation may be called from any thread.
#pragma once

#include "runtime/text.h"

namespace rt {

// Special folders; both paths end with a backslash.
inline constexpr int kSystemFolder = 10;
inline constexpr int kTempFolder = 11;

class Files {
 public:
  Files() = default;
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;
  virtual ~Files() = default;

  virtual Text SpecialFolderPath(int kind) = 0;
  // The size in bytes; -1 when the file does not exist.
  virtual long long FileSize(const Text& path) = 0;
  // The whole file; empty when it cannot be read.
  virtual ByteArray ReadFileBytes(const Text& path) = 0;
  virtual bool RemoveFile(const Text& path) = 0;
  // A path in `folder` (the temporary-files folder when none is given) that names no file yet;
  // the file is not created. "" when the folder cannot be found.
  virtual Text TempFileName(const Text& folder = {}) = 0;
};

}  // namespace rt
