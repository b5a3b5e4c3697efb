// Files and folders on Win32, through the A functions (paths are GBK).
#pragma once

#include "runtime/files.h"

namespace rt::win32 {

class Win32Files final : public Files {
 public:
  Text SpecialFolderPath(int kind) override;
  long long FileSize(const Text& path) override;
  ByteArray ReadFileBytes(const Text& path) override;
  bool RemoveFile(const Text& path) override;
  Text TempFileName(const Text& folder) override;
};

}  // namespace rt::win32
