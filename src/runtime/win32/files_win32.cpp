#include "runtime/win32/files_win32.h"

#include <windows.h>

#include <atomic>
#include <string>

#include "runtime/file_search.h"
#include "runtime/win32/gbk.h"
#include "runtime/win32/handles.h"

namespace rt::win32 {
namespace {

// An empty path stays empty; a lone backslash would name the root of the current drive.
Text WithBackslash(Text path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

}  // namespace

Text Win32Files::SpecialFolderPath(int kind) {
  wchar_t buffer[MAX_PATH + 1] = {};
  DWORD length = 0;
  if (kind == kSystemFolder) {
    length = GetSystemDirectoryW(buffer, MAX_PATH + 1);
  } else if (kind == kTempFolder) {
    length = GetTempPathW(MAX_PATH + 1, buffer);
  } else {
    return {};
  }
  Text path;
  if (length == 0 || length > MAX_PATH || !ToGbkPath(std::wstring(buffer, length), path)) return {};
  return WithBackslash(path);
}

Text Win32Files::GetProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);  // the path was cut short
  }
  const std::size_t slash = path.find_last_of(L'\\');
  Text folder;
  if (slash == std::wstring::npos || !ToGbkPath(path.substr(0, slash), folder)) return {};
  return folder;
}

long long Win32Files::FileSize(const Text& path) {
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!GetFileAttributesExW(ToWide(path).c_str(), GetFileExInfoStandard, &attributes)) return -1;
  if ((attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return -1;
  return (static_cast<long long>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
}

ByteArray Win32Files::ReadFileBytes(const Text& path) {
  const HANDLE opened =
      CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return {};
  const UniqueHandle file(opened);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 || size.QuadPart > 0x7FFFFFFF) {
    return {};
  }
  ByteArray bytes(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(bytes.size() - done);
    if (!ReadFile(file.Get(), bytes.data() + done, wanted, &got, nullptr)) return {};
    if (got == 0) break;  // the file became shorter meanwhile
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

bool Win32Files::RemoveFile(const Text& path) { return DeleteFileW(ToWide(path).c_str()) != FALSE; }

bool Win32Files::FileExists(const Text& path) {
  // No Windows name holds a wildcard; such a path is never looked up as a search.
  if (path.empty() || HoldsWildcard(path)) return false;
  return GetFileAttributesW(ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

Text Win32Files::FindFileName(const Text& pattern, int attributeMask) {
  std::lock_guard lock(searchMutex_);
  if (!pattern.empty()) {
    // The old search ends before the new pattern is checked, so a rejected pattern leaves no
    // search to continue.
    search_.Reset();
    entryPending_ = false;
    SearchPattern parts;
    if (!SplitSearchPattern(pattern, parts)) return {};
    namePattern_ = parts.name;
    attributeMask_ = attributeMask;
    // The basic information level leaves out the short names, which nothing here uses.
    const HANDLE found = FindFirstFileExW(ToWide(pattern).c_str(), FindExInfoBasic, &entry_,
                                          FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (found == INVALID_HANDLE_VALUE) return {};
    search_.Reset(found);
    // The first match is already in entry_; without this flag NextYieldedName would step past it.
    entryPending_ = true;
  }
  return NextYieldedName();
}

Text Win32Files::NextYieldedName() {
  while (search_) {
    if (!entryPending_ && !FindNextFileW(search_.Get(), &entry_)) {
      search_.Reset();
      break;
    }
    entryPending_ = false;
    Text name;
    // A name GBK cannot hold would come back as another name ("?" in it): it is passed over.
    if (!ToGbkExactly(entry_.cFileName, name)) continue;
    if (SearchYields(name, entry_.dwFileAttributes, namePattern_, attributeMask_)) return name;
  }
  return {};
}

void Win32Files::EndFileSearch() {
  std::lock_guard lock(searchMutex_);
  search_.Reset();
  entryPending_ = false;
}

Text Win32Files::FoundFilePath(const Text& folder, const Text& name) {
  // The folder as the search took it (the current folder for none, "." and ".." resolved), then
  // the name as found, behind the prefix that keeps Windows from rewriting the path.
  const std::wstring wideFolder = folder.empty() ? std::wstring(L".") : ToWide(folder);
  const DWORD needed = GetFullPathNameW(wideFolder.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return folder + name;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(wideFolder.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return folder + name;
  full.resize(length);
  if (full.back() != L'\\') full += L'\\';
  std::wstring verbatim;
  if (full.rfind(L"\\\\?\\", 0) == 0) {
    verbatim = full;
  } else if (full.rfind(L"\\\\", 0) == 0) {
    verbatim = L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share\...
  } else {
    verbatim = L"\\\\?\\" + full;
  }
  Text path;
  return ToGbkExactly(verbatim, path) ? path + name : folder + name;
}

Text Win32Files::TempFileName(const Text& folder) {
  const Text base = folder.empty() ? SpecialFolderPath(kTempFolder) : WithBackslash(folder);
  if (base.empty()) return {};
  // A non-zero number makes GetTempFileName only build the name ("kvXXXX.tmp"), not create the
  // file; the numbers are tried from a point that differs between calls until one is free.
  static std::atomic<unsigned> next{GetTickCount()};
  for (unsigned tries = 0; tries < 0xFFFF; ++tries) {
    const unsigned unique = next.fetch_add(1) % 0xFFFF + 1;
    wchar_t name[MAX_PATH] = {};
    if (GetTempFileNameW(ToWide(base).c_str(), L"kv", unique, name) == 0) return {};
    if (GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES) continue;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return ToGbk(name);
    if (error == ERROR_PATH_NOT_FOUND) return {};
  }
  return {};
}

}  // namespace rt::win32
