// kvdriver: drives a Windows program from outside, as a user does, for the end-to-end tests.
// It reads one command a line on standard input and answers each with one JSON line on standard
// output: {"ok":true,"value":...} or {"ok":false,"error":"..."}. README.md lists the commands.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "actions.h"
#include "controls.h"
#include "failure.h"
#include "json.h"
#include "lock_probes.h"
#include "menu_reader.h"
#include "registry.h"
#include "session.h"
#include "text.h"
#include "window_query.h"

namespace kv {
namespace {

constexpr int kDefaultWaitMs = 10000;   // waiting for a window, a text, a message box, an exit
constexpr int kDefaultActionMs = 5000;  // waiting for an action's handler to return

// The words of one command line and the usage text to fail with. Index 0 is the command's own
// name, so arguments count from 1.
class Args {
 public:
  // There must be at least one word: Count subtracts 1 from an unsigned size, which would wrap on
  // an empty list. Answer turns empty lines away before it builds an Args.
  Args(std::vector<std::string> words, std::string usage)
      : words_(std::move(words)), usage_(std::move(usage)) {}
  // The arguments without the command's name: "reg-get K N" has three words, so this gives 2.
  size_t Count() const { return words_.size() - 1; }
  // Throws the usage for a missing argument, so a handler simply reads what it needs and the first
  // absent word ends the command with a helpful error.
  const std::string& Word(size_t i) const {
    if (i > Count()) throw Failure("usage: " + usage_);
    return words_[i];
  }
  std::wstring Wide(size_t i) const { return Widen(Word(i)); }
  // Base 0 lets the caller write decimal, hexadecimal or octal: "31" and "0x1F" both give 31, and
  // "010" gives 8. Negative numbers are accepted.
  int Int(size_t i) const {
    char* end = nullptr;
    long n = std::strtol(Word(i).c_str(), &end, 0);
    // A character left at end means the word was not wholly a number, as in "12px". An empty word
    // leaves end at the terminating zero, so it has to be tested separately.
    if (Word(i).empty() || *end) throw Failure("not a number: " + Word(i) + "; usage: " + usage_);
    return static_cast<int>(n);
  }
  // The fallback stands in only for an argument that is absent; one that is present but not a
  // number still throws.
  int Int(size_t i, int fallback) const { return i <= Count() ? Int(i) : fallback; }
  // For commands where a surplus word would change the meaning. A handler that neither calls this
  // nor reads its words to the end ignores extra ones.
  void AtMost(size_t n) const {
    if (Count() > n) throw Failure("usage: " + usage_);
  }

 private:
  std::vector<std::string> words_;
  std::string usage_;
};

using Handler = std::function<std::string(Session&, const Args&)>;
// The usage serves twice: as the text of a failure raised by Args and as the command's line in
// help. The handler returns its value as finished JSON text and reports failure by throwing.
struct Command {
  const char* usage;
  Handler run;
};

std::string ListJson(const ItemList& list) {
  return json::Object()
      .Add("items", json::ArrayOf(list.items, [](const std::wstring& s) { return json::Quote(s); }))
      .Add("selected", json::Int(list.selected))
      .Str();
}

std::string ColumnsJson(const std::vector<Column>& columns) {
  return json::ArrayOf(columns, [](const Column& c) {
    return json::Object().Add("text", json::Quote(c.text)).Add("width", json::Int(c.width)).Str();
  });
}

// Calls itself for the children, so the JSON nests as deep as the tree does and the recursion ends
// at items without children.
std::string TreeJson(const std::vector<TreeItem>& items) {
  return json::ArrayOf(items, [](const TreeItem& item) {
    return json::Object()
        .Add("text", json::Quote(item.text))
        .Add("selected", json::Bool(item.selected))
        .Add("children", TreeJson(item.children))
        .Str();
  });
}

// Polls the session's top-level windows for one whose whole title equals the caption, case
// included. When several match, the last one listed is returned. Throws when the time runs out or
// the program ends first, and so never returns null.
HWND WaitForTopLevel(const Session& session, const std::wstring& caption, int timeoutMs) {
  HWND found = nullptr;
  WaitUntil(timeoutMs, [&] {
    for (HWND window : TopLevelWindows(session.Pid())) {
      wchar_t text[512] = {};
      // For a window of another process this reads the title that the system keeps, without
      // sending a message, so a program that is not answering cannot hold up the poll. Up to 511
      // characters are compared.
      GetWindowTextW(window, text, 512);
      if (caption == text) found = window;
    }
    // Stops early once the program has ended, so that a crash at startup is reported at once and
    // not after the full timeout. A session whose Pid() is 0 has no process to watch, and this
    // check is then skipped.
    return found || (session.Pid() && !session.Running());
  });
  // A window found counts even if the program has ended since, so this comes before the exit code
  // is looked at.
  if (found) return found;
  DWORD code = 0;
  // Tells the two failures apart: a program that is gone is reported with its exit code, one that
  // still runs as a timeout.
  if (session.Pid() && !session.Running() && GetExitCodeProcess(session.Process(), &code))
    throw Failure("the program ended (exit code " + std::to_string(code) + ") before a window \"" +
                  Narrow(caption) + "\" was shown");
  throw Failure("no window \"" + Narrow(caption) + "\" within " + std::to_string(timeoutMs) + " ms");
}

// A control the user can act on: shown and enabled.
HWND Actionable(const Session& session, const std::string& selector) {
  // Visibility is tested first, so a control both hidden and disabled is reported as not visible.
  // IsWindowVisible is also false when a parent is hidden, as on a dialog page that is not
  // showing.
  HWND control = session.Resolve(selector);
  if (!IsWindowVisible(control)) throw Failure("control " + selector + " is not visible");
  if (!IsWindowEnabled(control)) throw Failure("control " + selector + " is disabled");
  return control;
}

// Returns the first box listed when several are open, and throws when none appears in time, so
// callers need no null check.
HWND WaitForMessageBox(const Session& session, int timeoutMs) {
  HWND box = nullptr;
  if (!WaitUntil(timeoutMs, [&] {
        auto boxes = MessageBoxes(session.Pid());
        // Set anew on each poll, so box is null whenever the latest look found nothing.
        box = boxes.empty() ? nullptr : boxes.front();
        return box != nullptr;
      }))
    throw Failure("no message box within " + std::to_string(timeoutMs) + " ms");
  return box;
}

// Takes a name from the table, in lower case, or else a number: "no" and "7" both give IDNO. "No"
// is neither and throws. Numbers reach the buttons of boxes that use other ids.
int ButtonId(const std::string& name) {
  static const std::map<std::string, int> kButtons = {
      {"ok", IDOK},       {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
      {"ignore", IDIGNORE}, {"yes", IDYES},     {"no", IDNO},       {"close", IDCLOSE},
  };
  auto named = kButtons.find(name);
  if (named != kButtons.end()) return named->second;
  char* end = nullptr;
  long id = std::strtol(name.c_str(), &end, 0);
  if (name.empty() || *end) throw Failure("not a button: " + name);
  return static_cast<int>(id);
}

// Runs a command line to its end, with its standard output and error captured.
std::string RunToEnd(const std::wstring& commandLine, int timeoutMs) {
  // TRUE makes both ends of the pipe inheritable, which the write end must be for the child to use
  // it as its output.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) throw Failure("cannot make a pipe");
  // The read end stays with the driver. If the child inherited it too, the pipe would keep a
  // reader even after the driver closed its own handle.
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  // Never the driver's own input: the program would read the commands meant for the driver.
  HANDLE null = OpenInheritableNull();
  startup.hStdInput = null;
  // Output and errors share one pipe, so the answer holds both in the order they were written,
  // under the single name "stdout".
  startup.hStdOutput = write;
  startup.hStdError = write;
  PROCESS_INFORMATION info{};
  // CreateProcessW may write to the command line it is given, so it gets a copy that can be
  // modified.
  std::wstring line = commandLine;
  // Handle inheritance has to be on for the three standard handles to reach the child.
  // CREATE_NO_WINDOW keeps a console program from opening a window on the desktop under test.
  BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                nullptr, nullptr, &startup, &info);
  // The child has its own copy by now. As long as the driver kept this one open, the pipe would
  // never count as closed and the loop below would run on to the deadline even after the child had
  // ended.
  CloseHandle(write);
  if (null != INVALID_HANDLE_VALUE) CloseHandle(null);
  if (!started) {
    CloseHandle(read);
    throw Failure("cannot start " + Narrow(commandLine) + ": error " + std::to_string(GetLastError()));
  }
  std::string output;
  // One deadline covers both reading the output and waiting for the exit.
  ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  while (true) {
    DWORD available = 0;
    // Peeking does not block, while ReadFile on an empty pipe would wait for data beyond the
    // deadline. The peek fails once every write end is closed and the pipe has been emptied, which
    // is how the end of the output shows.
    bool open = PeekNamedPipe(read, nullptr, 0, nullptr, &available, nullptr);
    if (available) {
      std::string chunk(available, '\0');
      DWORD got = 0;
      ReadFile(read, chunk.data(), available, &got, nullptr);
      output.append(chunk.data(), got);
      // Goes back for more before looking at the end conditions, so output still in the pipe when
      // the program exits is not lost.
      continue;
    }
    if (!open || GetTickCount64() > end) break;
    Sleep(5);
  }
  CloseHandle(read);
  // A program may close its output before it exits, so the exit is waited for with what remains of
  // the deadline: output that ended after 3000 of 10000 ms leaves about 7000. Past the deadline
  // the wait is 0 and merely tests the state.
  bool ended = WaitForSingleObject(info.hProcess, static_cast<DWORD>(
                   GetTickCount64() > end ? 0 : end - GetTickCount64())) == WAIT_OBJECT_0;
  DWORD code = 0;
  // A program that overran is ended before the failure is thrown, so it does not keep running into
  // later tests. The handles are closed on this path too.
  if (!ended) TerminateProcess(info.hProcess, 1);
  GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  if (!ended) throw Failure(Narrow(commandLine) + " did not end within " + std::to_string(timeoutMs) + " ms");
  // The text is decoded with the OEM code page, the usual one for console programs. The hex form
  // carries the bytes as they came, for output in another encoding or for exact comparison.
  return json::Object()
      .Add("exitCode", json::Int(static_cast<long long>(code)))
      .Add("stdout", json::Quote(Narrow(Decode(output, GetOEMCP()))))
      .Add("stdoutHex", json::Quote(Hex(output)))
      .Str();
}

// The table is built on the first call and kept. Being a std::map it is ordered by name, so help
// lists the commands alphabetically and not in the order below. Answer inserts what a handler
// returns into the reply unquoted, so plain text has to go through json::Quote first.
const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> kCommands = {
      // --- The program's process and windows --------------------------------------------------
      {"start", {"start <exe> [args...]",
                 [](Session& s, const Args& a) {
                   std::vector<std::wstring> args;
                   // Word 1 is the program, so its arguments begin at 2: "start app a b" passes a
                   // and b.
                   for (size_t i = 2; i <= a.Count(); ++i) args.push_back(a.Wide(i));
                   s.Start(a.Wide(1), args);
                   return json::Object().Add("pid", json::Int(s.Pid())).Str();
                 }}},
      {"start-to", {"start-to <output file> <exe> [args...]",
                    [](Session& s, const Args& a) {
                      std::vector<std::wstring> args;
                      // Here the output file comes first and the program second, so the program's
                      // arguments begin at 3.
                      for (size_t i = 3; i <= a.Count(); ++i) args.push_back(a.Wide(i));
                      s.Start(a.Wide(2), args, a.Wide(1));
                      return json::Object().Add("pid", json::Int(s.Pid())).Str();
                    }}},
      {"attach", {"attach <caption> [timeout]",
                  [](Session& s, const Args& a) {
                    // The search runs on a fresh Session, so the process that s holds now neither
                    // narrows it nor cuts it short. s changes only after a window is found; a
                    // timeout leaves it as it was.
                    Session anyProcess;
                    HWND window = WaitForTopLevel(anyProcess, a.Wide(1), a.Int(2, kDefaultWaitMs));
                    s.Attach(window);
                    return WindowInfoJson(window);
                  }}},
      {"wait-window", {"wait-window <caption> [timeout]",
                       [](Session& s, const Args& a) {
                         s.Process();
                         // The window found becomes the main one, which close without a selector,
                         // menu and menu-command then work on.
                         s.SetMain(WaitForTopLevel(s, a.Wide(1), a.Int(2, kDefaultWaitMs)));
                         return WindowInfoJson(s.Main());
                       }}},
      {"windows", {"windows [all]   (the visible top-level windows; with all, the hidden ones too)",
                   [](Session& s, const Args& a) {
                     // A window that closes meanwhile is left out, not an error.
                     std::vector<std::string> shown;
                     const bool all = a.Count() >= 1 && a.Word(1) == "all";
                     for (HWND window : TopLevelWindows(s.Pid(), !all)) {
                       try {
                         shown.push_back(WindowInfoJson(window));
                       } catch (const Failure&) {
                         // Only a failure caused by the window's disappearance is swallowed. If
                         // the window is still there, something else went wrong and the command
                         // must fail.
                         if (IsWindow(window)) throw;
                       }
                     }
                     return json::Array(shown);
                   }}},
      {"wait-exit", {"wait-exit [timeout]",
                     [](Session& s, const Args& a) {
                       int timeout = a.Int(1, kDefaultWaitMs);
                       if (WaitForSingleObject(s.Process(), static_cast<DWORD>(timeout)) != WAIT_OBJECT_0)
                         throw Failure("the program still runs after " + std::to_string(timeout) + " ms");
                       DWORD code = 0;
                       // Read only after the wait has succeeded, so this is the real exit code and
                       // not the STILL_ACTIVE placeholder of a running process.
                       GetExitCodeProcess(s.Process(), &code);
                       return json::Object().Add("exitCode", json::Int(static_cast<long long>(code))).Str();
                     }}},
      {"kill", {"kill",
                [](Session& s, const Args& a) {
                  // A program that has already ended is no error: the answer is false then and
                  // true when there was something to end. TerminateProcess does not wait for the
                  // process to be gone; wait-exit does.
                  bool running = s.Running();
                  if (running) TerminateProcess(s.Process(), 1);
                  return json::Bool(running);
                }}},
      {"close", {"close [sel]   (WM_CLOSE to the window, the main one by default, as its close button)",
                 [](Session& s, const Args& a) {
                   HWND window = a.Count() ? s.Resolve(a.Word(1)) : s.Main();
                   // Posted and not sent, so the driver is free again at once. A program that
                   // reacts with a question such as whether to save would hold a sent message
                   // until the question was answered.
                   if (!PostMessageW(window, WM_CLOSE, 0, 0)) throw Failure("cannot post WM_CLOSE");
                   return json::Bool(true);
                 }}},
      {"threads", {"threads   (the number of threads the program has now)",
                   [](Session& s, const Args&) {
                     // A thread snapshot covers the whole system whatever process id is passed,
                     // hence the comparison with the owner in the loop.
                     const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
                     if (snapshot == INVALID_HANDLE_VALUE) throw Failure("no thread snapshot");
                     long long count = 0;
                     THREADENTRY32 entry{};
                     // Thread32First fails unless the structure's size is filled in beforehand.
                     entry.dwSize = sizeof entry;
                     for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
                       if (entry.th32OwnerProcessID == s.Pid()) ++count;
                     }
                     CloseHandle(snapshot);
                     return json::Int(count);
                   }}},
      {"acp", {"acp",
               [](Session&, const Args&) {
                 // The second number is the code page that the run command decodes captured output
                 // with.
                 return json::Object().Add("acp", json::Int(GetACP())).Add("oemcp", json::Int(GetOEMCP())).Str();
               }}},
      // --- Reading ------------------------------------------------------------------------------
      {"info", {"info <sel>", [](Session& s, const Args& a) { return WindowInfoJson(s.Resolve(a.Word(1))); }}},
      {"controls", {"controls [sel]",
                    [](Session& s, const Args& a) {
                      return json::ArrayOf(Descendants(s.Resolve(a.Count() ? a.Word(1) : "main")), WindowInfoJson);
                    }}},
      {"find", {"find <class|*> <text|*> [sel]",
                [](Session& s, const Args& a) {
                  std::wstring cls = a.Wide(1), text = a.Wide(2);
                  // The first match in the order of Descendants wins. Classes are compared without
                  // regard to case, texts exactly, and "*" accepts anything. A child's text is
                  // read only if its class fits.
                  for (HWND child : Descendants(s.Resolve(a.Count() > 2 ? a.Word(3) : "main"))) {
                    if ((cls == L"*" || lstrcmpiW(cls.c_str(), ClassName(child).c_str()) == 0) &&
                        (text == L"*" || text == WindowText(child)))
                      return WindowInfoJson(child);
                  }
                  throw Failure("no control of class " + a.Word(1) + " with text \"" + a.Word(2) + "\"");
                }}},
      {"text", {"text <sel>", [](Session& s, const Args& a) { return json::Quote(WindowText(s.Resolve(a.Word(1)))); }}},
      {"wait-text", {"wait-text <sel> <text> [timeout]",
                     [](Session& s, const Args& a) {
                       HWND control = s.Resolve(a.Word(1));
                       std::wstring wanted = a.Wide(2), seen;
                       int timeout = a.Int(3, kDefaultWaitMs);
                       // Each poll stores the text in seen, so a failure can show what the control
                       // last held.
                       if (!WaitUntil(timeout, [&] { return (seen = WindowText(control)) == wanted; }))
                         throw Failure("the text stayed \"" + Narrow(seen) + "\", not \"" + a.Word(2) + "\"");
                       return json::Quote(seen);
                     }}},
      {"items", {"items <sel>   (list box, combo box, tab control)",
                 [](Session& s, const Args& a) { return ListJson(ReadItems(s, s.Resolve(a.Word(1)))); }}},
      {"listview", {"listview <sel>",
                    [](Session& s, const Args& a) {
                      ListViewContents lv = ReadListView(s, s.Resolve(a.Word(1)));
                      return json::Object()
                          .Add("columns", ColumnsJson(lv.columns))
                          .Add("rows", json::ArrayOf(lv.rows, [](const std::vector<std::wstring>& row) {
                                 return json::ArrayOf(row, [](const std::wstring& c) { return json::Quote(c); });
                               }))
                          .Add("selected", json::ArrayOf(lv.selected, [](int i) { return json::Int(i); }))
                          .Str();
                    }}},
      {"header", {"header <sel>", [](Session& s, const Args& a) { return ColumnsJson(ReadHeader(s, s.Resolve(a.Word(1)))); }}},
      {"tree", {"tree <sel>", [](Session& s, const Args& a) { return TreeJson(ReadTree(s, s.Resolve(a.Word(1)))); }}},
      {"ip", {"ip <sel>", [](Session& s, const Args& a) { return json::Quote(ReadIpAddress(s, s.Resolve(a.Word(1)))); }}},
      {"progress", {"progress <sel>   (progress bar: {pos, min, max})",
                    [](Session& s, const Args& a) {
                      HWND bar = s.Resolve(a.Word(1));
                      // The progress-bar messages are numbered from WM_USER, where each class has
                      // its own meanings. Another kind of control could take them for something
                      // else, so the class is checked before anything is sent.
                      if (lstrcmpiW(ClassName(bar).c_str(), PROGRESS_CLASSW) != 0)
                        throw Failure("not a progress bar: " + a.Word(1));
                      return json::Object()
                          .Add("pos", json::Int(static_cast<int>(Send(bar, PBM_GETPOS, 0, 0))))
                          .Add("min", json::Int(static_cast<int>(Send(bar, PBM_GETRANGE, TRUE, 0))))
                          .Add("max", json::Int(static_cast<int>(Send(bar, PBM_GETRANGE, FALSE, 0))))
                          .Str();
                    }}},
      {"menu", {"menu [timeout]",
                [](Session& s, const Args& a) { return ReadMenuJson(s, s.Main(), a.Int(1, kDefaultWaitMs)); }}},
      // --- Acting as a user ----------------------------------------------------------------------
      {"click", {"click <sel> [wait]",
                 [](Session& s, const Args& a) {
                   HWND control = Actionable(s, a.Word(1));
                   // A button handles BM_CLICK by itself, going through press and release and
                   // notifying its parent. Other classes do not know that message and get mouse
                   // messages below. The send has no time limit of its own, since a handler may
                   // open a modal box; the limit is the wait given to Act.
                   if (lstrcmpiW(ClassName(control).c_str(), L"Button") == 0)
                     return Act(s.Pid(), [control] { Send(control, BM_CLICK, 0, 0, INFINITE); },
                                a.Int(2, kDefaultActionMs));
                   RECT r{};
                   GetClientRect(control, &r);
                   // A client rectangle starts at 0, 0, so half of right and bottom is its centre:
                   // 200 by 40 gives the point 100, 20.
                   LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
                   return Act(s.Pid(), [control, at] {
                     Send(control, WM_LBUTTONDOWN, MK_LBUTTON, at, INFINITE);
                     // The release carries no MK_LBUTTON, because the button is no longer down at
                     // that moment.
                     Send(control, WM_LBUTTONUP, 0, at, INFINITE);
                   }, a.Int(2, kDefaultActionMs));
                 }}},
      {"command", {"command <sel> [wait]   (WM_COMMAND BN_CLICKED to the parent)",
                   [](Session& s, const Args& a) {
                     // Resolve and not Actionable: the notification goes to the parent directly,
                     // so this also works for a control that is hidden or disabled, which click
                     // refuses.
                     HWND control = s.Resolve(a.Word(1));
                     return Act(s.Pid(), [control] {
                       // The parent sees what a pressed button would send: the control's id in the
                       // low word, BN_CLICKED in the high word and the control's handle in lParam.
                       Send(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                            reinterpret_cast<LPARAM>(control), INFINITE);
                     }, a.Int(2, kDefaultActionMs));
                   }}},
      {"menu-command", {"menu-command <item id> [wait]",
                        [](Session& s, const Args& a) {
                          HWND main = s.Main();
                          // WM_COMMAND has 16 bits for the id. With a high word of 0 and no handle
                          // in lParam, the message reads as a choice from a menu.
                          auto id = static_cast<WORD>(a.Int(1));
                          return Act(s.Pid(), [main, id] { Send(main, WM_COMMAND, MAKEWPARAM(id, 0), 0, INFINITE); },
                                     a.Int(2, kDefaultActionMs));
                        }}},
      {"settext", {"settext <sel> <text> [wait]",
                   [](Session& s, const Args& a) {
                     HWND control = s.Resolve(a.Word(1));
                     std::wstring text = a.Wide(2);
                     // The text is captured by value, so the pointer sent belongs to the action's
                     // own copy and does not depend on this handler's local variable. The system
                     // carries WM_SETTEXT's string over to the other process.
                     return Act(s.Pid(), [control, text] {
                       Send(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), INFINITE);
                     }, a.Int(3, kDefaultActionMs));
                   }}},
      {"type", {"type <sel> <text> [wait]   (WM_CHAR for each character; \\n is Enter)",
                [](Session& s, const Args& a) {
                  HWND control = Actionable(s, a.Word(1));
                  std::wstring text = a.Wide(2);
                  return Act(s.Pid(), [control, text] {
                    // The Enter key arrives in WM_CHAR as a carriage return, so "a\nb" is sent as
                    // a, \r, b. A character beyond 16 bits goes out as its two surrogates, one
                    // message each. No key-down messages are sent; post-key is for controls that
                    // act on those.
                    for (wchar_t c : text) Send(control, WM_CHAR, c == L'\n' ? L'\r' : c, 1, INFINITE);
                  }, a.Int(3, kDefaultActionMs));
                }}},
      {"setenv", {"setenv <name> <value>   (in the driver: programs it starts later inherit it)",
                   [](Session&, const Args& a) {
                     if (!SetEnvironmentVariableW(a.Wide(1).c_str(), a.Wide(2).c_str()))
                       throw Failure("cannot set " + a.Word(1));
                     return json::Bool(true);
                   }}},
      {"post-key", {"post-key <sel> <virtual-key code>   (WM_KEYDOWN and WM_KEYUP posted, as a key typed)",
                     [](Session& s, const Args& a) {
                       HWND control = Actionable(s, a.Word(1));
                       auto key = static_cast<WPARAM>(a.Int(2));
                       // The lParam values imitate the keyboard: a repeat count of 1 on the press,
                       // and on the release also bits 30 and 31, which say that the key was down
                       // before and is now going up.
                       if (!PostMessageW(control, WM_KEYDOWN, key, 1) ||
                           !PostMessageW(control, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u)))
                         throw Failure("cannot post the key");
                       return json::Bool(true);
                     }}},
      {"post-mouse", {"post-mouse <sel> <x> <y> [MK_ bits]   (WM_LBUTTONDOWN and WM_LBUTTONUP posted, client coordinates)",
                       [](Session& s, const Args& a) {
                         HWND target = s.Resolve(a.Word(1));
                         // Each coordinate takes 16 bits and may be negative: -1 is packed as
                         // 0xFFFF, which a window reading signed coordinates gets back as -1. This
                         // matters for points left of or above the client area.
                         LPARAM at = MAKELPARAM(a.Int(2), a.Int(3));
                         auto keys = static_cast<WPARAM>(a.Int(4, 0));
                         // MK_LBUTTON is added for the press and left out of the release. With
                         // MK_SHIFT (4) given, the press carries 5 and the release 4.
                         if (!PostMessageW(target, WM_LBUTTONDOWN, keys | MK_LBUTTON, at) ||
                             !PostMessageW(target, WM_LBUTTONUP, keys, at))
                           throw Failure("cannot post the mouse press");
                         return json::Bool(true);
                       }}},
      {"setip", {"setip <sel> <a.b.c.d|\"\">",
                 [](Session& s, const Args& a) {
                   WriteIpAddress(s.Resolve(a.Word(1)), a.Wide(2));
                   return json::Bool(true);
                 }}},
      {"mouse-click", {"mouse-click <x> <y>   (a left click at that point of the screen, through SendInput)",
                       [](Session&, const Args& a) {
                         // Goes to whatever is at that point of the screen, in any program, so the
                         // target window must be in front.
                         MouseClick(a.Int(1), a.Int(2));
                         return json::Bool(true);
                       }}},
      {"select", {"select <sel> <index> [wait]   (list box, combo box, tab control, list view)",
                  [](Session& s, const Args& a) {
                    HWND control = Actionable(s, a.Word(1));
                    return Act(s.Pid(), SelectAction(s, control, a.Int(2)), a.Int(3, kDefaultActionMs));
                  }}},
      {"select-text", {"select-text <sel> <item text> [wait]",
                       [](Session& s, const Args& a) {
                         HWND control = Actionable(s, a.Word(1));
                         ItemList list = ReadItems(s, control);
                         std::wstring wanted = a.Wide(2);
                         // Turns the text into an index and then acts exactly as select does. The
                         // match is exact, and of several equal items the first is taken; the
                         // others can be reached by index with select.
                         for (size_t i = 0; i < list.items.size(); ++i) {
                           if (list.items[i] == wanted)
                             return Act(s.Pid(), SelectAction(s, control, static_cast<int>(i)),
                                        a.Int(3, kDefaultActionMs));
                         }
                         throw Failure("no item \"" + a.Word(2) + "\"");
                       }}},
      // --- Message boxes ------------------------------------------------------------------------
      {"msgbox", {"msgbox [timeout]",
                  [](Session& s, const Args& a) {
                    return MessageBoxJson(WaitForMessageBox(s, a.Int(1, kDefaultWaitMs)));
                  }}},
      {"no-msgbox", {"no-msgbox [ms]   (fails when a message box is or comes open)",
                     [](Session& s, const Args& a) {
                       HWND box = nullptr;
                       // Here running out of time is the good outcome, so the result of WaitUntil
                       // is dropped and box alone decides. A passing command therefore takes the
                       // full time, 500 ms by default.
                       WaitUntil(a.Int(1, 500), [&] {
                         auto boxes = MessageBoxes(s.Pid());
                         box = boxes.empty() ? nullptr : boxes.front();
                         return box != nullptr;
                       });
                       if (box) throw Failure("a message box is open: " + MessageBoxJson(box));
                       return std::string(json::kNull);
                     }}},
      {"answer", {"answer <ok|cancel|yes|no|...|id> [timeout]",
                  [](Session& s, const Args& a) {
                    // The timeout applies twice, first to the box appearing and then to its
                    // closing, so with the default 10000 ms the command can take about 20 seconds
                    // before it fails.
                    int timeout = a.Int(2, kDefaultWaitMs);
                    HWND box = WaitForMessageBox(s, timeout);
                    // Read before the button is pressed, because the box is gone afterwards. It is
                    // both the command's answer and the detail in its failures.
                    std::string info = MessageBoxJson(box);
                    HWND button = GetDlgItem(box, ButtonId(a.Word(1)));
                    if (!button || !IsWindowVisible(button))
                      throw Failure("the message box has no button " + a.Word(1) + ": " + info);
                    // Posted, since the program goes on with its own work once the box closes, and
                    // a sent message could hold the driver up meanwhile.
                    PostMessageW(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(button));
                    // Either sign will do: the window destroyed, or merely hidden.
                    if (!WaitUntil(timeout, [&] { return !IsWindow(box) || !IsWindowVisible(box); }))
                      throw Failure("the message box stayed open: " + info);
                    return info;
                  }}},
      // --- The registry and other programs ----------------------------------------------------
      {"reg-set", {"reg-set <key> <name> <type> <data...>",
                   [](Session&, const Args& a) {
                     std::vector<std::string> data;
                     for (size_t i = 4; i <= a.Count(); ++i) data.push_back(a.Word(i));
                     // Word is called only for its exception: with no data there is no fourth
                     // argument, so it throws the usage. REG_MULTI_SZ is exempt because a list of
                     // no strings is a valid value.
                     if (data.empty() && a.Word(3) != "REG_MULTI_SZ") a.Word(4);
                     RegistrySet(a.Word(1), a.Word(2), a.Word(3), data);
                     return json::Bool(true);
                   }}},
      {"reg-get", {"reg-get <key> <name>", [](Session&, const Args& a) { return RegistryGetJson(a.Word(1), a.Word(2)); }}},
      {"reg-del", {"reg-del <key> [name]",
                   [](Session&, const Args& a) {
                     // A name with a space in it, given without quotes, makes three arguments.
                     // Without this check the count would not be 2, and the call below would pass
                     // no name at all instead of failing.
                     a.AtMost(2);
                     std::string name = a.Count() == 2 ? a.Word(2) : "";
                     // The pointer tells whether a name was given, not its text, so an empty name
                     // is still passed on as a name.
                     return json::Bool(RegistryDelete(a.Word(1), a.Count() == 2 ? &name : nullptr));
                   }}},
      {"reg-keys", {"reg-keys <key>", [](Session&, const Args& a) { return RegistryListJson(a.Word(1), false); }}},
      {"reg-values", {"reg-values <key>", [](Session&, const Args& a) { return RegistryListJson(a.Word(1), true); }}},
      {"run", {"run <command line> [timeout]",
               [](Session&, const Args& a) { return RunToEnd(a.Wide(1), a.Int(2, kDefaultWaitMs)); }}},
      {"show-window", {"show-window <sel> <minimize|restore> [wait]   (as the title-bar buttons do)",
                       [](Session& s, const Args& a) {
                         HWND window = s.Resolve(a.Word(1));
                         // Every word other than "minimize" means restore; a missing word fails
                         // with the usage.
                         const int mode = a.Word(2) == "minimize" ? SW_MINIMIZE : SW_RESTORE;
                         // ShowWindow on another program's window can wait for that program to
                         // handle the change, so it goes through Act like the sent messages.
                         return Act(s.Pid(), [window, mode] { ShowWindow(window, mode); },
                                    a.Int(3, kDefaultActionMs));
                       }}},
      {"send", {"send <sel> <message> <wparam> <lparam> [wait]   (numbers; SendMessage)",
                [](Session& s, const Args& a) {
                  HWND window = s.Resolve(a.Word(1));
                  auto message = static_cast<UINT>(a.Int(2));
                  // Negative numbers are sign-extended to the full width, so -1 arrives with all
                  // bits set in wParam or lParam.
                  auto wParam = static_cast<WPARAM>(a.Int(3));
                  auto lParam = static_cast<LPARAM>(a.Int(4));
                  return Act(s.Pid(), [=] { Send(window, message, wParam, lParam, INFINITE); },
                             a.Int(5, kDefaultActionMs));
                }}},
      {"tray-icon", {"tray-icon <0xhandle> <id> [delete]   (whether the notification area holds that "
                     "icon, the window gone or not; with delete, takes it away as a shell restart does)",
                     [](Session&, const Args& a) {
                       NOTIFYICONDATAW data{};
                       data.cbSize = sizeof data;
                       // The handle is taken as a plain number, with or without 0x, and not
                       // resolved as a selector, because the window may no longer exist while its
                       // icon is still there.
                       data.hWnd = reinterpret_cast<HWND>(std::strtoull(a.Word(1).c_str(), nullptr, 16));
                       data.uID = static_cast<UINT>(a.Int(2));
                       const bool remove = a.Count() >= 3 && a.Word(3) == "delete";
                       // NIM_MODIFY with no flags set changes nothing and succeeds only if the
                       // shell knows this pair of window and id, which makes it a test for the
                       // icon. With delete, true means that an icon was removed.
                       return json::Bool(Shell_NotifyIconW(remove ? NIM_DELETE : NIM_MODIFY, &data) != FALSE);
                     }}},
      {"message-id", {"message-id <name>   (the number of a registered window message, e.g. TaskbarCreated)",
                      [](Session&, const Args& a) {
                        // Registering a name again yields the same number, in every program of the
                        // desktop session, so the result can be passed to send to reach a program
                        // that registered the name itself.
                        return json::Int(static_cast<long long>(RegisterWindowMessageW(a.Wide(1).c_str())));
                      }}},
      {"setenv", {"setenv <name> <value>",
                  [](Session&, const Args& a) {
                    a.AtMost(2);
                    if (!SetEnvironmentVariableW(a.Wide(1).c_str(), a.Wide(2).c_str())) {
                      throw Failure("cannot set " + a.Word(1));
                    }
                    return json::Bool(true);
                  }}},
      {"key-watch", {"key-watch   (the driver's own low-level keyboard hook, for send-keys)",
                     [](Session&, const Args&) {
                       StartKeyWatch();
                       return json::Bool(true);
                     }}},
      {"send-keys", {"send-keys <settle ms> <virtual-key code>...   (SendInput: {seen, down})",
                     [](Session&, const Args& a) {
                       std::vector<int> keys;
                       // The first argument is the settle time, so the key codes begin at 2.
                       for (size_t i = 2; i <= a.Count(); ++i) keys.push_back(a.Int(i));
                       return SendKeys(keys, a.Int(1));
                     }}},
      {"send-chord", {"send-chord <settle ms> <held key> <key>   (SendInput: the second key pressed while the first is held)",
                      [](Session&, const Args& a) {
                        // The command takes the settle time first but SendChord takes it last:
                        // "send-chord 50 17 65" becomes SendChord(17, 65, 50).
                        SendChord(a.Int(2), a.Int(3), a.Int(1));
                        return json::Bool(true);
                      }}},
      {"probe-window", {"probe-window <class> <caption>   (a window of the driver's that logs its key presses)",
                        [](Session&, const Args& a) {
                          return WindowInfoJson(MakeProbeWindow(Widen(a.Word(1)), Widen(a.Word(2))));
                        }}},
      {"keys-to-probe", {"keys-to-probe <hwnd> <timeout ms> <virtual-key code>...   (the probe window in front, the keys pressed: {got, rounds})",
                         [](Session& s, const Args& a) {
                           std::vector<int> keys;
                           // The window and the timeout come first, so the key codes begin at 3.
                           for (size_t i = 3; i <= a.Count(); ++i) keys.push_back(a.Int(i));
                           return KeysToProbeWindow(s.Resolve(a.Word(1)), keys, a.Int(2));
                         }}},
      {"probe-keys", {"probe-keys   (the keys the probe windows received since the last look: [[hwnd, key], ...])",
                      [](Session&, const Args&) { return ProbeKeysJson(); }}},
      {"clip-cursor", {"clip-cursor   (GetClipCursor: {rect, free})",
                       [](Session&, const Args&) { return ClipCursorJson(); }}},
      {"cursor", {"cursor", [](Session&, const Args&) { return CursorJson(); }}},
      {"set-cursor", {"set-cursor <x> <y>",
                      [](Session&, const Args& a) {
                        SetCursor(a.Int(1), a.Int(2));
                        // Answers with the cursor as read back after the move, not with the
                        // numbers given.
                        return CursorJson();
                      }}},
      {"mouse-button", {"mouse-button <down|up>   (the left button where the cursor is, through SendInput)",
                        [](Session&, const Args& a) {
                          // Checked up front because the call below treats everything except
                          // "down" as up, and a mistyped word would release the button.
                          if (a.Word(1) != "down" && a.Word(1) != "up") throw Failure("down or up");
                          MouseButton(a.Word(1) == "down");
                          return json::Bool(true);
                        }}},
      {"layer", {"layer <sel>   ({topmost, layered, alpha})",
                 [](Session& s, const Args& a) { return LayerJson(s.Resolve(a.Word(1))); }}},
      {"colours", {"colours <x> <y> <w> <h>   (the screen's colours there: [[0x00BBGGRR, pixels], ...])",
                   [](Session&, const Args& a) { return ColoursJson(a.Int(1), a.Int(2), a.Int(3), a.Int(4)); }}},
      {"focus", {"focus   (the window with the keyboard focus, null for none)",
                 [](Session&, const Args&) {
                   const HWND focus = FocusWindow();
                   // Having no focus window is a valid answer, given as null, and not a failure.
                   return focus == nullptr ? std::string(json::kNull) : WindowInfoJson(focus);
                 }}},
      {"window-at", {"window-at <x> <y>   (the top-level window there, null for none)",
                     [](Session&, const Args& a) {
                       const HWND at = WindowAt(a.Int(1), a.Int(2));
                       return at == nullptr ? std::string(json::kNull) : WindowInfoJson(at);
                     }}},
      {"raise", {"raise <sel> <x> <y> [timeout]   (top-most and foreground; waits until another window is at x, y)",
                 [](Session& s, const Args& a) {
                   return RaiseAndWait(s.Resolve(a.Word(1)), a.Int(2), a.Int(3), a.Int(4, 5000));
                 }}},
      {"sleep", {"sleep <ms>",
                 [](Session&, const Args& a) {
                   // Blocks the driver itself: no further command is read until the time is over.
                   Sleep(static_cast<DWORD>(a.Int(1)));
                   return json::Bool(true);
                 }}},
  };
  return kCommands;
}

// Turns one line into one reply. Anything thrown that derives from std::exception becomes an
// ok:false reply, so a failed command leaves the driver and its session ready for the next.
std::string Answer(Session& session, const std::string& line) {
  try {
    std::vector<std::string> words = json::SplitWords(line);
    if (words.empty()) throw Failure("empty command");
    // Handled here and not in the table, so help does not appear in its own list.
    if (words[0] == "help") {
      std::vector<std::string> usages;
      for (const auto& [name, command] : Commands()) usages.push_back(json::Quote(command.usage));
      return json::Object().Add("ok", "true").Add("value", json::Array(usages)).Str();
    }
    auto command = Commands().find(words[0]);
    if (command == Commands().end()) throw Failure("unknown command " + words[0] + " (try help)");
    // Args takes the words over, so the lookup and its error message, which need words[0], have to
    // come first.
    std::string value = command->second.run(session, Args(std::move(words), command->second.usage));
    return json::Object().Add("ok", "true").Add("value", value).Str();
  } catch (const std::exception& e) {
    return json::Object().Add("ok", "false").Add("error", json::Quote(std::string_view(e.what()))).Str();
  }
}

}  // namespace
}  // namespace kv

// Reads and answers commands one at a time until quit or the end of input. The single Session
// outlives the commands, which is how a program started by one is known to the next.
int wmain() {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  kv::Session session;
  std::string pending;
  char buffer[4096];
  DWORD read = 0;
  while (true) {
    size_t newline;
    // A read may bring part of a line or several lines at once. After "a\nb\nc" arrives, a and b
    // are answered without another read, and c waits in pending for its newline.
    while ((newline = pending.find('\n')) == std::string::npos) {
      // The end of input, or a closed pipe, ends the driver normally. A last line without a
      // newline is not run.
      if (!ReadFile(in, buffer, sizeof buffer, &read, nullptr) || read == 0) return 0;
      pending.append(buffer, read);
    }
    std::string line = pending.substr(0, newline);
    // The newline goes too; left in place, it would be found again at position 0 and run as an
    // empty command.
    pending.erase(0, newline + 1);
    // Lines are split at \n alone, so a line ending in \r\n still has its \r here. The driver
    // leaves without a reply to this one.
    if (line == "quit" || line == "quit\r") return 0;
    std::string answer = kv::Answer(session, line) + "\n";
    DWORD written = 0;
    // Written straight to the handle, so no buffer holds the reply back while the test waits for
    // it, and the \n is not expanded to \r\n.
    WriteFile(out, answer.data(), static_cast<DWORD>(answer.size()), &written, nullptr);
  }
}
