// Reads and writes profile files through the Windows profile functions, so that tests can check
// that the program's own reader and writer agree with them. Names, values and answers are hex of
// their GBK bytes (the program's texts), one answer a line:
//   kvprofile write <path> <section> <key> <value>   -> "ok" or "failed"
//   kvprofile read <path> <section> <key>            -> the value ("-" for the empty text)
//   kvprofile sections <path>                        -> one name a line ("-" for an empty name)
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string FromHex(const wchar_t* hex) {
  std::string out;
  if (std::wcscmp(hex, L"-") == 0) return out;
  for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
    wchar_t pair[3] = {hex[i], hex[i + 1], 0};
    out.push_back(static_cast<char>(std::wcstoul(pair, nullptr, 16)));
  }
  return out;
}

void PrintHex(const std::string& bytes) {
  if (bytes.empty()) {
    std::printf("-\n");
    return;
  }
  for (unsigned char c : bytes) std::printf("%02x", c);
  std::printf("\n");
}

// The path in the ANSI code page, as the program's own texts are.
std::string Ansi(const wchar_t* path) {
  int size = WideCharToMultiByte(CP_ACP, 0, path, -1, nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size : 1, '\0');
  WideCharToMultiByte(CP_ACP, 0, path, -1, out.data(), size, nullptr, nullptr);
  out.resize(std::strlen(out.c_str()));
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  std::wstring verb = argv[1];
  std::string path = Ansi(argv[2]);
  if (verb == L"write" && argc == 6) {
    std::string section = FromHex(argv[3]), key = FromHex(argv[4]), value = FromHex(argv[5]);
    BOOL ok = WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str());
    std::printf(ok ? "ok\n" : "failed\n");
    return 0;
  }
  if (verb == L"read" && argc == 5) {
    std::string section = FromHex(argv[3]), key = FromHex(argv[4]);
    std::vector<char> buffer(1 << 20);
    DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(),
                                       static_cast<DWORD>(buffer.size()), path.c_str());
    PrintHex(std::string(buffer.data(), n));
    return 0;
  }
  if (verb == L"sections" && argc == 3) {
    std::vector<char> buffer(1 << 20);
    DWORD n = GetPrivateProfileSectionNamesA(buffer.data(), static_cast<DWORD>(buffer.size()),
                                             path.c_str());
    for (DWORD at = 0; at < n;) {
      std::string name(buffer.data() + at);
      PrintHex(name);
      at += static_cast<DWORD>(name.size()) + 1;
    }
    return 0;
  }
  return 2;
}
