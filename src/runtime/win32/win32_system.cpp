/*
 * Carries out registry, process, folder and file requests through the ANSI Win32 calls, mostly
 * turning a failure into an empty, zero, -1 or false result. The registry commands take one path,
 * split it into key and value name, and open the key for that single call with just the access it
 * needs. The declared registry functions instead pass the caller's own key handle through and
 * return Windows's status unchanged. The object holds no state between calls beyond the reference
 * to the UiThread, through which the two blocking operations, waiting for a started process and
 * sleeping, must go.
 */
#include "runtime/win32/win32_system.h"

#include <windows.h>

#include <vector>

#include "runtime/win32/handles.h"
#include "runtime/win32/registry_key.h"

namespace rt::win32 {
namespace {

// A registry command's path: the key, then after the last backslash the value's name.
struct RegistryPath {
  Text key;
  Text value;
};

// Cuts at the last backslash, so "Software\Demo\Size" gives key "Software\Demo" and value "Size".
// Without a backslash the key is empty and the whole path is the value name; with a trailing one
// the value name is empty.
RegistryPath SplitRegistryPath(const Text& path) {
  const std::size_t slash = path.rfind('\\');
  if (slash == Text::npos) return {Text(), path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

HKEY ToHkey(RegKey key) { return reinterpret_cast<HKEY>(key); }

// Adds the separator only where it is missing, so callers can append a file name directly; an
// empty path stays empty rather than turning into the root "\".
Text WithBackslash(Text path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

}  // namespace

// True only when the key opens and holds the value; an existing key alone is not enough.
bool Win32SystemServices::RegistryItemExists(int root, const Text& path) {
  const RegistryPath parts = SplitRegistryPath(path);
  RegistryKey key;
  return key.Open(RootKey(root), parts.key, KEY_QUERY_VALUE) == ERROR_SUCCESS &&
         key.ValueExists(parts.value);
}

// A key that cannot be opened gives an empty text, so the result does not tell a missing key from
// an empty value.
Text Win32SystemServices::ReadRegistryText(int root, const Text& path) {
  const RegistryPath parts = SplitRegistryPath(path);
  RegistryKey key;
  Text text;
  if (key.Open(RootKey(root), parts.key, KEY_QUERY_VALUE) == ERROR_SUCCESS) {
    key.QueryText(parts.value, text);
  }
  return text;
}

// Gives 0 when the key cannot be opened, the same as a stored 0; RegistryItemExists can tell the
// two apart.
int Win32SystemServices::ReadRegistryNumber(int root, const Text& path) {
  const RegistryPath parts = SplitRegistryPath(path);
  RegistryKey key;
  DWORD number = 0;
  if (key.Open(RootKey(root), parts.key, KEY_QUERY_VALUE) == ERROR_SUCCESS) {
    key.QueryDword(parts.value, number);
  }
  return static_cast<int>(number);
}

bool Win32SystemServices::WriteRegistryValue(int root, const Text& path, const Text& value) {
  const RegistryPath parts = SplitRegistryPath(path);
  RegistryKey key;
  return key.Create(RootKey(root), parts.key, KEY_SET_VALUE) == ERROR_SUCCESS &&
         key.SetText(parts.value, value) == ERROR_SUCCESS;
}

// Negative numbers survive the round trip: -1 is stored as 0xFFFFFFFF, and ReadRegistryNumber
// casts it back to -1.
bool Win32SystemServices::WriteRegistryValue(int root, const Text& path, int value) {
  const RegistryPath parts = SplitRegistryPath(path);
  RegistryKey key;
  return key.Create(RootKey(root), parts.key, KEY_SET_VALUE) == ERROR_SUCCESS &&
         key.SetDword(parts.value, static_cast<DWORD>(value)) == ERROR_SUCCESS;
}

// The declared functions: Windows's own, with the 32-bit numbers copied through DWORDs.
long Win32SystemServices::RegOpenKeyExA(RegKey key, const char* subKey, std::uint32_t options,
                                        std::uint32_t access, RegKey* result) {
  HKEY opened = nullptr;
  // The leading :: selects the Windows function; without it the name would mean this method. A
  // null `result` is passed on as null, so Windows judges it.
  const LONG status =
      ::RegOpenKeyExA(ToHkey(key), subKey, options, access, result != nullptr ? &opened : nullptr);
  if (result != nullptr) *result = reinterpret_cast<RegKey>(opened);
  return status;
}

long Win32SystemServices::RegQueryValueExA(RegKey key, const char* valueName,
                                           std::uint32_t* reserved, std::uint32_t* type,
                                           std::uint8_t* data, std::uint32_t* size) {
  // Each optional number keeps its meaning: a null pointer reaches Windows as null, any other goes
  // in with the caller's value.
  DWORD reservedValue = reserved != nullptr ? *reserved : 0;
  DWORD typeValue = type != nullptr ? *type : 0;
  DWORD sizeValue = size != nullptr ? *size : 0;
  const LONG status = ::RegQueryValueExA(ToHkey(key), valueName,
                                         reserved != nullptr ? &reservedValue : nullptr,
                                         type != nullptr ? &typeValue : nullptr, data,
                                         size != nullptr ? &sizeValue : nullptr);
  // Copied back whatever the status, because a failed call can still carry an answer: for a
  // 10-byte value and a `size` of 4, Windows returns ERROR_MORE_DATA and sets the size to 10.
  if (type != nullptr) *type = typeValue;
  if (size != nullptr) *size = sizeValue;
  return status;
}

long Win32SystemServices::RegSetValueExA(RegKey key, const char* valueName, std::uint32_t reserved,
                                         std::uint32_t type, const std::uint8_t* data,
                                         std::uint32_t size) {
  return ::RegSetValueExA(ToHkey(key), valueName, reserved, type, data, size);
}

long Win32SystemServices::RegCloseKey(RegKey key) { return ::RegCloseKey(ToHkey(key)); }

// The result says only whether the process was started; even after a wait, its exit code is not
// looked at.
bool Win32SystemServices::RunCommandLine(const Text& commandLine, bool wait, int showMode) {
  // CreateProcess may write into the line it is given.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  // The vector holds just the characters of the text, so the terminator CreateProcessA looks for
  // has to be added.
  line.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  // A console program started hidden still gets its console (and so its redirections); only the
  // console's window is not shown.
  startup.wShowWindow = static_cast<WORD>(showMode == kShowHidden ? SW_HIDE : SW_SHOWNORMAL);
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started)) {
    return false;
  }
  // Both handles belong to this call and are closed on return; closing them does not end a process
  // that is still running.
  const UniqueHandle process(started.hProcess);
  const UniqueHandle thread(started.hThread);
  if (wait) uiThread_.Wait(process.Get());
  return true;
}

void Win32SystemServices::SleepMilliseconds(int milliseconds) { uiThread_.Sleep(milliseconds); }

// Gives the folder with a trailing backslash, or an empty text for an unknown kind or a failed
// call.
Text Win32SystemServices::SpecialFolderPath(int kind) {
  char buffer[MAX_PATH + 1] = {};
  if (kind == kSystemFolder) {
    const UINT length = GetSystemDirectoryA(buffer, MAX_PATH + 1);
    // 0 means failure, and a length above MAX_PATH means the buffer was too small and holds no
    // usable path; the length is then the size required.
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

// Gives -1 for a missing file or a directory, which keeps 0 free for an empty file.
long long Win32SystemServices::FileSize(const Text& path) {
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attributes)) return -1;
  if ((attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return -1;
  // The high half is widened before the shift, so sizes from 4 GB up come out right: high 1 and
  // low 5 give 4294967301.
  return (static_cast<long long>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
}

// An empty result stands for an empty file as well as for one that cannot be opened, is too large
// or fails while being read.
ByteArray Win32SystemServices::ReadFileBytes(const Text& path) {
  const HANDLE opened =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileA reports failure with INVALID_HANDLE_VALUE, not null, so this is tested before the
  // handle gets an owner.
  if (opened == INVALID_HANDLE_VALUE) return {};
  const UniqueHandle file(opened);
  LARGE_INTEGER size{};
  // The limit of 2147483647 bytes also keeps `wanted` below within a DWORD.
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 || size.QuadPart > 0x7FFFFFFF) {
    return {};
  }
  ByteArray bytes(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  // ReadFile may deliver less than asked, so reading goes on from `done`. Bytes added to the file
  // after its size was taken are not read.
  while (done < bytes.size()) {
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(bytes.size() - done);
    if (!ReadFile(file.Get(), bytes.data() + done, wanted, &got, nullptr)) return {};
    if (got == 0) break;  // the file became shorter meanwhile
    done += got;
  }
  // Drops the zero bytes left at the end when the file turned out shorter than measured.
  bytes.resize(done);
  return bytes;
}

bool Win32SystemServices::RemoveFile(const Text& path) { return DeleteFileA(path.c_str()) != FALSE; }

}  // namespace rt::win32
