#include "runtime/headless/files_headless.h"

namespace rt::headless {
namespace {

Text Fold(const Text& text) { return FoldTextCase(text); }

}  // namespace

HeadlessFiles::HeadlessFiles() {
  folders_[kSystemFolder] = "C:\\Windows\\system32\\";
  folders_[kTempFolder] = "C:\\Temp\\";
}

void HeadlessFiles::WriteFile(const Text& path, const ByteArray& bytes) {
  std::lock_guard lock(mutex_);
  files_[Fold(path)] = bytes;
}

bool HeadlessFiles::HasFile(const Text& path) {
  std::lock_guard lock(mutex_);
  return files_.count(Fold(path)) != 0;
}

void HeadlessFiles::SetSpecialFolder(int kind, const Text& path) {
  std::lock_guard lock(mutex_);
  folders_[kind] = path;
}

Text HeadlessFiles::SpecialFolderPath(int kind) {
  std::lock_guard lock(mutex_);
  auto it = folders_.find(kind);
  return it == folders_.end() ? Text() : it->second;
}

long long HeadlessFiles::FileSize(const Text& path) {
  std::lock_guard lock(mutex_);
  auto it = files_.find(Fold(path));
  return it == files_.end() ? -1 : static_cast<long long>(it->second.size());
}

ByteArray HeadlessFiles::ReadFileBytes(const Text& path) {
  std::lock_guard lock(mutex_);
  auto it = files_.find(Fold(path));
  return it == files_.end() ? ByteArray() : it->second;
}

bool HeadlessFiles::RemoveFile(const Text& path) {
  std::lock_guard lock(mutex_);
  return files_.erase(Fold(path)) != 0;
}

// "kv1.tmp", "kv2.tmp", ... in the folder, passing over names that are taken.
Text HeadlessFiles::TempFileName(const Text& folder) {
  std::lock_guard lock(mutex_);
  Text base = folder.empty() ? folders_[kTempFolder] : folder;
  if (base.empty()) return {};
  if (base.back() != '\\') base += '\\';
  for (;;) {
    Text path = base + "kv" + ToText(++tempNames_) + ".tmp";
    if (files_.count(Fold(path)) == 0) return path;
  }
}

}  // namespace rt::headless
