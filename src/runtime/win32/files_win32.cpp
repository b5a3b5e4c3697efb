#include "runtime/win32/files_win32.h"

#include <windows.h>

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

}  // namespace rt::win32
