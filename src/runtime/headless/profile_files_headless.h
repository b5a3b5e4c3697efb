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

 private:
  ReadResult ReadWhole(const Text& path, Text& contents) override;
  bool ReplaceWhole(const Text& path, const Text& contents) override;

  HeadlessFiles& files_;
  std::mutex mutex_;
  std::set<Text> failing_;  // folded paths
};

}  // namespace rt::headless
