#include "runtime/headless/files_headless.h"

#include "runtime/file_search.h"
#include "runtime/name_pattern.h"

namespace rt::headless {
namespace {

Text Fold(const Text& text) { return FoldTextCase(text); }

// The part of a path up to and including its last backslash, and the part after it.
Text FolderOf(const Text& path) { return TextLeft(path, FindTextLast(path, "\\")); }
// For "C:\Data\a.txt" the folder part is "C:\Data\" and the name "a.txt"; a path that ends in a
// backslash has an empty name.
Text NameOf(const Text& path) { return path.substr(FolderOf(path).size()); }

const Text kVerbatimPrefix = kVerbatimPathPrefix;

}  // namespace

HeadlessFiles::HeadlessFiles() {
  folders_[kSystemFolder] = "C:\\Windows\\system32\\";
  folders_[kTempFolder] = "C:\\Temp\\";
}

Text HeadlessFiles::Resolve(const Text& path) const {
  // A path of this form is taken as it is written.
  if (path.rfind(kVerbatimPrefix, 0) == 0) return path.substr(kVerbatimPrefix.size());
  const bool absolute = (path.size() >= 2 && path[1] == ':') || (!path.empty() && path[0] == '\\');
  Text resolved = absolute || path.empty() ? path : currentFolder_ + path;
  // As Windows: the last name loses its trailing dots and blanks ("." and ".." excepted).
  const Text name = NameOf(resolved);
  if (name != "." && name != "..") {
    while (!resolved.empty() && resolved.size() > FolderOf(resolved).size() &&
           (resolved.back() == '.' || resolved.back() == ' ')) {
      resolved.pop_back();
    }
  }
  return resolved;
}

HeadlessFiles::Entry* HeadlessFiles::Find(const Text& path) {
  if (path.empty()) return nullptr;
  auto it = entries_.find(Fold(Resolve(path)));
  return it == entries_.end() ? nullptr : &it->second;
}

HeadlessFiles::Entry* HeadlessFiles::FindFile(const Text& path) {
  Entry* entry = Find(path);
  return entry == nullptr || (entry->attributes & kAttributeFolder) != 0 ? nullptr : entry;
}

void HeadlessFiles::WriteFile(const Text& path, const ByteArray& bytes) {
  std::lock_guard lock(mutex_);
  // Writing over an entry replaces its bytes and the spelling of its path; its attributes, short
  // name and heldOpen stay.
  Entry& entry = entries_[Fold(Resolve(path))];
  entry.path = Resolve(path);
  entry.bytes = bytes;
}

bool HeadlessFiles::HasFile(const Text& path) {
  std::lock_guard lock(mutex_);
  return FindFile(path) != nullptr;
}

void HeadlessFiles::AddFolder(const Text& path) {
  std::lock_guard lock(mutex_);
  // The path goes without a trailing backslash, since a search takes the name from what follows
  // the last one: "C:\Data" is found in "C:\" as "Data".
  Entry& entry = entries_[Fold(Resolve(path))];
  entry.path = Resolve(path);
  entry.attributes |= kAttributeFolder;
}

bool HeadlessFiles::HasFolder(const Text& path) {
  std::lock_guard lock(mutex_);
  const Entry* entry = Find(path);
  return entry != nullptr && (entry->attributes & kAttributeFolder) != 0;
}

void HeadlessFiles::SetAttributes(const Text& path, std::uint32_t attributes) {
  std::lock_guard lock(mutex_);
  // The folder bit is kept whatever the caller passes, so a folder does not turn into a file here.
  if (Entry* entry = Find(path)) entry->attributes = attributes | (entry->attributes & kAttributeFolder);
}

void HeadlessFiles::SetShortName(const Text& path, const Text& shortName) {
  std::lock_guard lock(mutex_);
  if (Entry* entry = Find(path)) entry->shortName = shortName;
}

void HeadlessFiles::HoldOpen(const Text& path) {
  std::lock_guard lock(mutex_);
  if (Entry* entry = FindFile(path)) entry->heldOpen = true;
}

void HeadlessFiles::SetCurrentFolder(const Text& folder) {
  std::lock_guard lock(mutex_);
  currentFolder_ = folder;
}

std::vector<Text> HeadlessFiles::FilePaths() {
  std::lock_guard lock(mutex_);
  std::vector<Text> paths;
  for (const auto& [folded, entry] : entries_) {
    if ((entry.attributes & kAttributeFolder) == 0) paths.push_back(entry.path);
  }
  return paths;
}

bool HeadlessFiles::Searching() {
  std::lock_guard lock(mutex_);
  return searching_;
}

void HeadlessFiles::SetSpecialFolder(int kind, const Text& path) {
  std::lock_guard lock(mutex_);
  folders_[kind] = path;
}

void HeadlessFiles::SetProgramFolder(const Text& path) {
  std::lock_guard lock(mutex_);
  programFolder_ = path;
}

Text HeadlessFiles::GetProgramFolder() {
  std::lock_guard lock(mutex_);
  return programFolder_;
}

Text HeadlessFiles::SpecialFolderPath(int kind) {
  std::lock_guard lock(mutex_);
  auto it = folders_.find(kind);
  return it == folders_.end() ? Text() : it->second;
}

long long HeadlessFiles::FileSize(const Text& path) {
  std::lock_guard lock(mutex_);
  const Entry* entry = FindFile(path);
  return entry == nullptr ? -1 : static_cast<long long>(entry->bytes.size());
}

ByteArray HeadlessFiles::ReadFileBytes(const Text& path) {
  std::lock_guard lock(mutex_);
  const Entry* entry = FindFile(path);
  return entry == nullptr ? ByteArray() : entry->bytes;
}

bool HeadlessFiles::RemoveFile(const Text& path) {
  std::lock_guard lock(mutex_);
  const Entry* entry = FindFile(path);
  // As Windows: a folder, a read-only file and a file another program holds open stay.
  if (entry == nullptr || entry->heldOpen || (entry->attributes & kAttributeReadOnly) != 0) return false;
  entries_.erase(Fold(Resolve(path)));
  return true;
}

bool HeadlessFiles::FileExists(const Text& path) {
  std::lock_guard lock(mutex_);
  return !HoldsWildcard(path) && Find(path) != nullptr;
}

Text HeadlessFiles::FindFileName(const Text& pattern, int attributeMask) {
  std::lock_guard lock(mutex_);
  if (!pattern.empty()) {
    // Reset before the pattern is checked, so that after a refused pattern a call without one
    // gives "" and not a name from the old search.
    searching_ = false;
    found_.clear();
    next_ = 0;
    SearchPattern parts;
    if (!SplitSearchPattern(pattern, parts)) return {};
    // The empty folder part needs its own case: Resolve would leave it empty instead of giving the
    // current folder.
    const Text folder = Fold(parts.folder.empty() ? currentFolder_ : Resolve(parts.folder));
    for (const auto& [folded, entry] : entries_) {
      // Equality, not a prefix test, keeps out what lies deeper: a file in "C:\A\B\" is not found
      // by a search of "C:\A\".
      if (FolderOf(folded) != folder) continue;
      const Text name = NameOf(entry.path);
      // What Windows's own search finds, long or short name; then what the search yields.
      const bool osFinds = MatchesNamePattern(name, parts.name) ||
                           (!entry.shortName.empty() && MatchesNamePattern(entry.shortName, parts.name));
      // SearchYields drops a hit by short name alone: "page.html" with the short name "PAGE~1.HTM"
      // is not yielded for "*.htm".
      if (osFinds && SearchYields(name, entry.attributes, parts.name, attributeMask)) found_.push_back(name);
    }
    searching_ = true;
  }
  // A call with a pattern goes on to here too and gets the first name. A search whose names are
  // used up still counts as running until EndFileSearch or a new pattern.
  if (!searching_ || next_ >= found_.size()) return {};
  return found_[next_++];
}

void HeadlessFiles::EndFileSearch() {
  std::lock_guard lock(mutex_);
  searching_ = false;
  found_.clear();
  next_ = 0;
}

Text HeadlessFiles::FoundFilePath(const Text& folder, const Text& name) {
  std::lock_guard lock(mutex_);
  return kVerbatimPrefix + Resolve(folder.empty() ? currentFolder_ : folder) + name;
}

// "kv1.tmp", "kv2.tmp", ... in the folder, passing over names that are taken.
Text HeadlessFiles::TempFileName(const Text& folder) {
  std::lock_guard lock(mutex_);
  Text base = folder.empty() ? folders_[kTempFolder] : folder;
  if (base.empty()) return {};
  if (base.back() != '\\') base += '\\';
  for (;;) {
    // The counter goes up with each try and is not set back here, so two calls give different
    // names although neither creates a file.
    Text path = base + "kv" + ToText(++tempNames_) + ".tmp";
    if (Find(path) == nullptr) return path;
  }
}

}  // namespace rt::headless
