// The system services on Win32: the registry (the registry commands and the declared registry
// functions, which go straight to advapi32), command lines, special folders and files. Texts are
// GBK and go to the A functions as they are (under the zh_CN locale the ANSI code page is 936).
#pragma once

#include "runtime/system.h"
#include "runtime/win32/ui_thread.h"

namespace rt::win32 {

class Win32SystemServices final : public SystemServices {
 public:
  // Waits on the user-interface thread go through `uiThread` so that they keep serving the calls
  // other threads send there.
  explicit Win32SystemServices(const UiThread& uiThread) : uiThread_(uiThread) {}

  bool RegistryItemExists(int root, const Text& path) override;
  Text ReadRegistryText(int root, const Text& path) override;
  int ReadRegistryNumber(int root, const Text& path) override;
  bool WriteRegistryValue(int root, const Text& path, const Text& value) override;
  bool WriteRegistryValue(int root, const Text& path, int value) override;

  long RegOpenKeyExA(RegKey key, const char* subKey, std::uint32_t options, std::uint32_t access,
                     RegKey* result) override;
  long RegQueryValueExA(RegKey key, const char* valueName, std::uint32_t* reserved,
                        std::uint32_t* type, std::uint8_t* data, std::uint32_t* size) override;
  long RegSetValueExA(RegKey key, const char* valueName, std::uint32_t reserved, std::uint32_t type,
                      const std::uint8_t* data, std::uint32_t size) override;
  long RegCloseKey(RegKey key) override;

  bool RunCommandLine(const Text& commandLine, bool wait, int showMode = kShowNormal) override;
  void SleepMilliseconds(int milliseconds) override;

  Text SpecialFolderPath(int kind) override;
  long long FileSize(const Text& path) override;
  ByteArray ReadFileBytes(const Text& path) override;
  bool RemoveFile(const Text& path) override;

 private:
  const UiThread& uiThread_;
};

}  // namespace rt::win32
