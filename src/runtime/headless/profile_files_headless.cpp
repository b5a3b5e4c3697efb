/*
 * Reads and replaces whole files in the HeadlessFiles store. ReplaceWhole checks the planned
 * failures first, so a failed replace leaves the file unchanged.
 */
#include "runtime/headless/profile_files_headless.h"

namespace rt::headless {

void HeadlessProfileFiles::FailReplaceNumber(int n) {
  std::lock_guard lock(mutex_);
  replacesToFailure_ = n;
}

void HeadlessProfileFiles::FailWritesTo(const Text& path) {
  std::lock_guard lock(mutex_);
  failing_.insert(FoldTextCase(path));
}

WholeFiles::ReadResult HeadlessProfileFiles::ReadWhole(const Text& path, Text& contents) {
  if (!files_.HasFile(path)) return ReadResult::kMissing;
  const ByteArray bytes = files_.ReadFileBytes(path);
  contents.assign(bytes.begin(), bytes.end());
  return ReadResult::kRead;
}

bool HeadlessProfileFiles::ReplaceWhole(const Text& path, const Text& contents) {
  {
    std::lock_guard lock(mutex_);
    if (failing_.count(FoldTextCase(path)) != 0) return false;
    // A plan of 2 lets the next replace through (2 to 1) and fails the one after (1 to 0); at 0
    // the plan is over. A replace refused by the line above does not count.
    if (replacesToFailure_ != 0 && --replacesToFailure_ == 0) return false;
  }
  files_.WriteFile(path, TextToBytes(contents));
  return true;
}

}  // namespace rt::headless
