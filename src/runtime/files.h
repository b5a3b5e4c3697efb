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
  // The folder that holds the program's executable, without a trailing backslash; the current
  // folder plays no part.
  virtual Text GetProgramFolder() = 0;
  // The size in bytes; -1 when the file does not exist.
  virtual long long FileSize(const Text& path) = 0;
  // The whole file; empty when it cannot be read.
  virtual ByteArray ReadFileBytes(const Text& path) = 0;
  virtual bool RemoveFile(const Text& path) = 0;
  // A path in `folder` (the temporary-files folder when none is given) that names no file yet;
  // the file is not created. "" when the folder cannot be found.
  virtual Text TempFileName(const Text& folder = {}) = 0;

  // True when a file or folder is there under exactly this path; "*" and "?" are no wildcards
  // here (such a path names nothing).
  virtual bool FileExists(const Text& path) = 0;
  // A file search, one at a time. With a pattern (runtime/file_search.h: the folder part up to
  // the last backslash, "" for the current folder, and wildcards in the name part) it ends any
  // running search, starts a new one and gives the first name found; with no pattern it gives
  // the running search's next name. "" when there is none (more), or the pattern is refused.
  // Names are bare names of entries of the pattern's own folder, never below it, each given
  // once, and only those that SearchYields passes for the name part and `attributeMask`.
  virtual Text FindFileName(const Text& pattern = {}, int attributeMask = 0) = 0;
  // Ends the running search, if there is one.
  virtual void EndFileSearch() = 0;
  // The path of the entry `name` that a search of `folder` (a search pattern's folder part)
  // yielded, in a form that names exactly that entry: Windows drops a trailing dot or blank of
  // an ordinary path's last name, so the ordinary path of a found "x." names the file "x".
  virtual Text FoundFilePath(const Text& folder, const Text& name) = 0;
};

}  // namespace rt
