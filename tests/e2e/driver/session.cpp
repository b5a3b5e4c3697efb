/*
 * Keeps one target process and its main window, and turns selectors into window handles for it.
 * Start launches a program and owns it; Attach adopts the process behind an existing window and
 * does not. Both drop the previous target only after the new one is open, so a failure leaves the
 * session as it was. Start leaves the main window unset, so SetMain must follow before "main" or a
 * control id can be resolved.
 */
#include "session.h"

#include <cstdlib>

#include "failure.h"
#include "text.h"
#include "window_query.h"

namespace kv {
namespace {

constexpr DWORD kProcessAccess = PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                                 PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_CREATE_THREAD |
                                 PROCESS_TERMINATE | SYNCHRONIZE;

// Quotes an argument so that CommandLineToArgvW gives it back unchanged.
std::wstring QuoteArgument(const std::wstring& arg) {
  // An empty argument must be quoted too, or it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are escapes only when a quote follows: two of them before a quote become five,
    // then the quote. Before other characters their number is unchanged.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  // The closing quote comes next, so trailing backslashes are doubled to keep them from escaping
  // it.
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

}  // namespace

SharedHandle Share(HANDLE handle) {
  if (!handle) return {};
  return SharedHandle(handle, [](HANDLE h) { CloseHandle(h); });
}

HANDLE OpenInheritableNull() {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, OPEN_EXISTING, 0, nullptr);
}

std::wstring WindowsPath(std::wstring_view path) {
  std::wstring out(path);
  if (out.empty() || out[0] != L'/') return out;
  for (wchar_t& c : out) {
    if (c == L'/') c = L'\\';
  }
  return L"Z:" + out;
}

Session::~Session() {
  // An adopted process has owned_ false and is left running.
  if (owned_ && Running()) TerminateProcess(process_.get(), 1);
}

void Session::Release() {
  process_.reset();
  pid_ = 0;
  owned_ = false;
  main_ = nullptr;
}

void Session::Start(const std::wstring& exe, const std::vector<std::wstring>& args,
                    const std::wstring& output) {
  std::wstring path = WindowsPath(exe);
  std::wstring commandLine = QuoteArgument(path);
  for (const std::wstring& arg : args) commandLine += L" " + QuoteArgument(arg);
  // The trailing backslash is kept: "Z:\tmp\x.exe" gives "Z:\tmp\". With no separator, npos + 1
  // wraps to 0 and the folder is empty, so the child gets the driver's current directory.
  std::wstring folder = path.substr(0, path.find_last_of(L"\\/") + 1);

  // The program and the console programs it starts get the null device as their standard
  // handles: under Wine they would otherwise write into the driver's answers.
  HANDLE null = OpenInheritableNull();
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!output.empty()) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    file = CreateFileW(WindowsPath(output).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      // Saved first, since CloseHandle may change the last error.
      DWORD error = GetLastError();
      if (null != INVALID_HANDLE_VALUE) CloseHandle(null);
      throw Failure("cannot create " + Narrow(output) + ": error " + std::to_string(error));
    }
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = null;
  if (file != INVALID_HANDLE_VALUE) startup.hStdOutput = file;
  PROCESS_INFORMATION info{};
  // Handle inheritance must be on for the standard handles to reach the child. The command line is
  // passed as a writable buffer because CreateProcessW may modify it.
  BOOL started = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                folder.empty() ? nullptr : folder.c_str(), &startup, &info);
  DWORD error = GetLastError();
  if (null != INVALID_HANDLE_VALUE) CloseHandle(null);
  // The child holds its own inherited copies, so this closes only the driver's.
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!started) throw Failure("cannot start " + Narrow(path) + ": error " + std::to_string(error));
  CloseHandle(info.hThread);
  Release();
  process_ = Share(info.hProcess);
  pid_ = info.dwProcessId;
  owned_ = true;
}

void Session::Attach(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  HANDLE process = OpenProcess(kProcessAccess, FALSE, pid);
  if (!process) throw Failure("cannot open process " + std::to_string(pid));
  // Release also clears owned_, so the destructor will not end the adopted process even if the
  // previous target had been started here.
  Release();
  process_ = Share(process);
  pid_ = pid;
  main_ = window;
}

HANDLE Session::Process() const {
  if (!process_) throw Failure("no program: use start or attach first");
  return process_.get();
}

bool Session::Running() const {
  // A process handle is signalled once the process has ended, so a zero wait that times out means
  // it still runs.
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

HWND Session::Main() const {
  if (!main_) throw Failure("no main window: use wait-window or attach first");
  if (!IsWindow(main_)) throw Failure("the main window is gone");
  return main_;
}

SharedHandle Session::ProcessOf(HWND window) const {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  // The session's own handle is reused for its own windows; a window of another process gets a
  // fresh handle, closed with its last owner.
  if (pid == pid_ && process_) return process_;
  HANDLE process = OpenProcess(kProcessAccess, FALSE, pid);
  if (!process) throw Failure("cannot open process " + std::to_string(pid));
  return Share(process);
}

HWND Session::Resolve(std::string_view selector) const {
  std::string text(selector);
  if (text == "main") return Main();
  char* end = nullptr;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    auto window = reinterpret_cast<HWND>(std::strtoull(text.c_str() + 2, &end, 16));
    // Parsing stops at the first character that is not a digit of the base, so "0x1g" leaves end
    // at "g" and falls through to the error below.
    if (*end == '\0') {
      if (!IsWindow(window)) throw Failure("window " + text + " is gone");
      return window;
    }
  } else if (!text.empty()) {
    long id = std::strtol(text.c_str(), &end, 10);
    if (*end == '\0') {
      HWND control = FindDescendantById(Main(), static_cast<int>(id));
      if (!control) throw Failure("no control with id " + text);
      return control;
    }
  }
  throw Failure("bad selector \"" + text + "\": main, a control id or a handle 0x...");
}

}  // namespace kv
