/*
 * Reads a profile file whole into memory and replaces it whole on disk. Both take a GBK path,
 * widen it and open files through one helper, whose handle closes by itself. Replacing writes a
 * new file in the target's folder, flushes it, closes it and only then moves it over the target; a
 * guard object deletes the new file on every earlier return.
 */
#include "runtime/win32/profile_files_win32.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "runtime/win32/gbk.h"
#include "runtime/win32/handles.h"

namespace rt::win32 {
namespace {

// A file this process opened; no handle when CreateFileW failed.
UniqueHandle OpenFile(const std::wstring& path, DWORD access, DWORD share, DWORD disposition) {
  const HANDLE handle = CreateFileW(path.c_str(), access, share, nullptr, disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure with INVALID_HANDLE_VALUE; turned into null here so that callers
  // can test `!file`.
  return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

bool WriteAll(HANDLE file, const Text& contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    // At most 1 MiB a call, so the cast to DWORD loses nothing: 2.5 MiB goes out as 1, 1 and 0.5.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, contents.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

// Removes the new file unless it was put in place.
class NewFile {
 public:
  explicit NewFile(std::wstring path) : path_(std::move(path)) {}
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    if (!placed_) DeleteFileW(path_.c_str());
  }
  const std::wstring& Path() const { return path_; }
  void Placed() { placed_ = true; }

 private:
  std::wstring path_;
  bool placed_ = false;
};

}  // namespace

WholeFiles::ReadResult Win32ProfileFiles::ReadWhole(const Text& path, Text& contents) {
  // Sharing everything, deletion included, lets other programs write or replace the file while it
  // is being read.
  UniqueHandle file = OpenFile(ToWide(path), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
  if (!file) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadResult::kMissing
                                                                          : ReadResult::kFailed;
  }
  LARGE_INTEGER size{};
  // The upper limit keeps the DWORD cast in the read loop exact.
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 || size.QuadPart > 0x7FFFFFFF) {
    return ReadResult::kFailed;
  }
  Text bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got,
                  nullptr)) {
      return ReadResult::kFailed;
    }
    if (got == 0) break;  // the file became shorter meanwhile
    done += got;
  }
  bytes.resize(done);
  // Reached only on success, so a failed read leaves the caller's `contents` alone.
  contents = std::move(bytes);
  return ReadResult::kRead;
}

bool Win32ProfileFiles::ReplaceWhole(const Text& path, const Text& contents) {
  const std::wstring target = ToWide(path);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return false;
  }
  const std::size_t slash = target.find_last_of(L"\\/");
  // The slash is kept: for "C:\a.ini" the folder is "C:\", while "C:" would mean the current
  // folder of that drive.
  const std::wstring folder = slash == std::wstring::npos ? L"." : target.substr(0, slash + 1);
  wchar_t newPath[MAX_PATH] = {};
  // A name of its own in the same folder (so on the same volume), created empty.
  if (GetTempFileNameW(folder.c_str(), L"kvi", 0, newPath) == 0) return false;
  NewFile newFile(newPath);
  {
    // Opened without sharing, so this block must close the handle before the move below, or before
    // the guard deletes the file on failure.
    UniqueHandle file = OpenFile(newFile.Path(), GENERIC_WRITE, 0, TRUNCATE_EXISTING);
    if (!file || !WriteAll(file.Get(), contents) || !FlushFileBuffers(file.Get())) return false;
  }
  if (!MoveFileExW(newFile.Path().c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return false;
  }
  // The new name is gone now; the guard must no longer delete it.
  newFile.Placed();
  return true;
}

}  // namespace rt::win32
