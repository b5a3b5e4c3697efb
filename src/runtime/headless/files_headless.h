// An in-memory file store for tests: paths case-insensitive as in Windows, a trailing dot or blank
// of a path's last name dropped unless the path begins with "\\?\", folders, attributes,
// 8.3 short names and files held open by another program, a current folder for relative paths,
// and special folders a test may move.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "runtime/files.h"

namespace rt::headless {

class HeadlessFiles final : public Files {
 public:
  HeadlessFiles();

  void WriteFile(const Text& path, const ByteArray& bytes);
  void WriteFile(const Text& path, const Text& text) { WriteFile(path, TextToBytes(text)); }
  bool HasFile(const Text& path);
  void SetSpecialFolder(int kind, const Text& path);
  void SetProgramFolder(const Text& path);

  // Makes a folder (its parent folders are not made for it).
  void AddFolder(const Text& path);
  bool HasFolder(const Text& path);
  // The attribute bits (runtime/file_search.h) of a file or folder; a folder keeps its folder bit.
  void SetAttributes(const Text& path, std::uint32_t attributes);
  // The 8.3 short name that Windows's search also matches a pattern against.
  void SetShortName(const Text& path, const Text& shortName);
  // A file held open by another program cannot be removed.
  void HoldOpen(const Text& path);
  // The folder, ending in a backslash, that a relative path starts from.
  void SetCurrentFolder(const Text& folder);
  // Every file (not folder) path, in the order of their folded paths.
  std::vector<Text> FilePaths();
  // Whether a file search is running (started and not ended).
  bool Searching();

  // --- Files ---------------------------------------------------------------------------------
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
  struct Entry {
    Text path;  // as written, resolved
    ByteArray bytes;
    std::uint32_t attributes = 0;
    Text shortName;
    bool heldOpen = false;
  };
  Text Resolve(const Text& path) const;
  Entry* Find(const Text& path);
  Entry* FindFile(const Text& path);

  std::mutex mutex_;
  std::map<Text, Entry> entries_;  // files and folders, by folded resolved path
  std::map<int, Text> folders_;
  int tempNames_ = 0;
  Text programFolder_ = "C:\\Korvane";
  Text currentFolder_ = "C:\\Work\\";
  bool searching_ = false;
  std::vector<Text> found_;
  std::size_t next_ = 0;
};

}  // namespace rt::headless
