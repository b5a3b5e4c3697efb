// Profile (INI) files for tests, kept in the in-memory files of HeadlessFiles.
#pragma once

#include <mutex>
#include <set>

#include "runtime/headless/files_headless.h"
#include "runtime/profile_file.h"

namespace rt::headless {

class HeadlessProfileFiles final : public PortableProfileFiles {
 public:
  explicit HeadlessProfileFiles(HeadlessFiles& files) : files_(files) {}

  // From now on every replace of this file fails, as for a read-only file: it stays as it is.
  void FailWritesTo(const Text& path);
  // The n-th replace of a file from now on (1 the next) fails, whatever the file; the others go on.
  void FailReplaceNumber(int n);

 private:
  ReadResult ReadWhole(const Text& path, Text& contents) override;
  bool ReplaceWhole(const Text& path, const Text& contents) override;

  HeadlessFiles& files_;
  std::mutex mutex_;
  std::set<Text> failing_;  // folded paths
  int replacesToFailure_ = 0;  // 0: none planned
};

}  // namespace rt::headless
