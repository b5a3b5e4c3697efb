// Files and folders on Win32. Paths are GBK and go to the W functions through an explicit
// code-page-936 conversion, whatever the system's ANSI code page; a path that Windows hands back
// and GBK cannot hold is given by its short path, or not at all, never with "?" in it.
#pragma once

#include <windows.h>

#include <mutex>

#include "runtime/files.h"
#include "runtime/win32/handles.h"

namespace rt::win32 {

class Win32Files final : public Files {
 public:
  Text SpecialFolderPath(int kind) override;
  Text GetProgramFolder() override;
  long long FileSize(const Text& path) override;
  ByteArray ReadFileBytes(const Text& path) override;
  bool RemoveFile(const Text& path) override;
  Text TempFileName(const Text& folder) override;
  bool FileExists(const Text& path) override;
  Text FindFileName(const Text& pattern, int attributeMask) override;
  void EndFileSearch() override;
  Text FoundFilePath(const Text& folder, const Text& name) override;

 private:
  // The running search's next name that it yields; "" (and the search closed) at its end.
  Text NextYieldedName();

  std::mutex searchMutex_;
  UniqueFindHandle search_;
  WIN32_FIND_DATAW entry_{};  // the entry found but not yet looked at, when `entryPending_`
  bool entryPending_ = false;
  Text namePattern_;
  int attributeMask_ = 0;
};

}  // namespace rt::win32
