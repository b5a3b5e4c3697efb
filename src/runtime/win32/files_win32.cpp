#include "runtime/win32/files_win32.h"

#include <windows.h>

#include <atomic>

#include "runtime/win32/handles.h"

namespace rt::win32 {
namespace {

Text WithBackslash(Text path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

}  // namespace

Text Win32Files::SpecialFolderPath(int kind) {
  char buffer[MAX_PATH + 1] = {};
  if (kind == kSystemFolder) {
    const UINT length = GetSystemDirectoryA(buffer, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) return {};
    return WithBackslash(Text(buffer, length));
  }
  if (kind == kTempFolder) {
    const DWORD length = GetTempPathA(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH) return {};
    return WithBackslash(Text(buffer, length));
  }
  return {};
}

long long Win32Files::FileSize(const Text& path) {
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attributes)) return -1;
  if ((attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return -1;
  return (static_cast<long long>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
}

ByteArray Win32Files::ReadFileBytes(const Text& path) {
  const HANDLE opened =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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

bool Win32Files::RemoveFile(const Text& path) { return DeleteFileA(path.c_str()) != FALSE; }

Text Win32Files::TempFileName(const Text& folder) {
  const Text base = folder.empty() ? SpecialFolderPath(kTempFolder) : WithBackslash(folder);
  if (base.empty()) return {};
  // A non-zero number makes GetTempFileName only build the name ("kvXXXX.tmp"), not create the
  // file; the numbers are tried from a point that differs between calls until one is free.
  static std::atomic<unsigned> next{GetTickCount()};
  for (unsigned tries = 0; tries < 0xFFFF; ++tries) {
    const unsigned unique = next.fetch_add(1) % 0xFFFF + 1;
    char name[MAX_PATH] = {};
    if (GetTempFileNameA(base.c_str(), "kv", unique, name) == 0) return {};
    if (GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES) continue;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return name;
    if (error == ERROR_PATH_NOT_FOUND) return {};
  }
  return {};
}

}  // namespace rt::win32
