// An in-memory file store for tests: paths case-insensitive as in Windows, and special folders a
// test may move.
#pragma once

#include <map>
#include <mutex>

#include "runtime/files.h"

namespace rt::headless {

class HeadlessFiles final : public Files {
 public:
  HeadlessFiles();

  void WriteFile(const Text& path, const ByteArray& bytes);
  void WriteFile(const Text& path, const Text& text) { WriteFile(path, TextToBytes(text)); }
  bool HasFile(const Text& path);
  void SetSpecialFolder(int kind, const Text& path);

  // --- Files ---------------------------------------------------------------------------------
  Text SpecialFolderPath(int kind) override;
  long long FileSize(const Text& path) override;
  ByteArray ReadFileBytes(const Text& path) override;
  bool RemoveFile(const Text& path) override;
  Text TempFileName(const Text& folder) override;

 private:
  std::mutex mutex_;
  std::map<Text, ByteArray> files_;  // folded path
  std::map<int, Text> folders_;
  int tempNames_ = 0;
};

}  // namespace rt::headless
