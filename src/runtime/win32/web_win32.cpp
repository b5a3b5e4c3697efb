#include "runtime/win32/web_win32.h"

#include <windows.h>
#include <winhttp.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/win32/gbk.h"
#include "runtime/win32/handles.h"

namespace rt::win32 {
namespace {

using UniqueInternet = UniqueResource<HINTERNET, WinHttpCloseHandle>;

// A WinHTTP session, opened once for all the fetches of one thread (it reads the proxy settings).
UniqueInternet OpenSession() {
  UniqueInternet session(WinHttpOpen(L"Korvane", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                     WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  // Each step may take the whole time at the most; the caller stops waiting when it is up.
  if (session && !WinHttpSetTimeouts(session.Get(), kFetchTimeoutMs, kFetchTimeoutMs,
                                     kFetchTimeoutMs, kFetchTimeoutMs)) {
    session.Reset();
  }
  return session;
}

// The connection and the request of the fetch under way. The fetch thread opens them and closes
// them when the fetch ends; a caller that stops waiting closes them first (on Windows this ends a
// request that still waits for a silent server), and the fetch then closes at once whatever it
// opens later.
class FetchHandles {
 public:
  FetchHandles() = default;
  FetchHandles(const FetchHandles&) = delete;
  FetchHandles& operator=(const FetchHandles&) = delete;
  ~FetchHandles() { Close(false); }

  // Takes `handle` over; nullptr when the fetch has been cancelled (the handle is closed then).
  HINTERNET Keep(HINTERNET handle) {
    if (handle == nullptr) return nullptr;
    std::lock_guard lock(mutex_);
    if (cancelled_) {
      WinHttpCloseHandle(handle);
      return nullptr;
    }
    open_.push_back(handle);
    return handle;
  }
  // Closes what is open, the request before its connection; with `cancel`, for good.
  void Close(bool cancel) {
    std::lock_guard lock(mutex_);
    cancelled_ = cancelled_ || cancel;
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) WinHttpCloseHandle(*it);
    open_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<HINTERNET> open_;
  bool cancelled_ = false;
};

// The whole GET, on the calling thread; empty when there is no reply, the reply is too long, the
// time is up or the fetch is cancelled. The handles it opens are `handles`', closed when it ends.
ByteArray Get(HINTERNET session, const std::wstring& url, FetchHandles& handles) {
  struct CloseAtEnd {
    FetchHandles& handles;
    ~CloseAtEnd() { handles.Close(false); }
  } closeAtEnd{handles};
  const ULONGLONG deadline = GetTickCount64() + kFetchTimeoutMs;
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof(parts);
  parts.dwSchemeLength = static_cast<DWORD>(-1);
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) return {};
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return {};
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
  path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (path.empty()) path = L"/";

  if (session == nullptr) return {};
  const HINTERNET connection = handles.Keep(WinHttpConnect(session, host.c_str(), parts.nPort, 0));
  if (connection == nullptr) return {};
  const DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
  const HINTERNET request =
      handles.Keep(WinHttpOpenRequest(connection, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                      WINHTTP_DEFAULT_ACCEPT_TYPES, secure));
  if (request == nullptr) return {};
  // The wait for the reply's headers has a time-out of its own, apart from the four of the
  // session. Wine keeps waiting on a silent server until it runs out, closed handles or not;
  // Windows ends the wait when the caller cancels.
  DWORD responseTimeout = kFetchTimeoutMs;
  WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeout,
                   sizeof responseTimeout);
  if (!WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0,
                          0) ||
      !WinHttpReceiveResponse(request, nullptr)) {
    return {};
  }
  DWORD announced = 0;
  DWORD announcedSize = sizeof(announced);
  if (WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH | WINHTTP_QUERY_FLAG_NUMBER,
                          WINHTTP_HEADER_NAME_BY_INDEX, &announced, &announcedSize,
                          WINHTTP_NO_HEADER_INDEX) &&
      announced > static_cast<DWORD>(kMaxReplyBytes)) {
    return {};
  }

  ByteArray body;
  constexpr std::size_t kChunk = 64 * 1024;
  for (;;) {
    // A server that trickles its reply is given up on when the time is up.
    if (GetTickCount64() >= deadline) return {};
    const std::size_t at = body.size();
    body.resize(at + kChunk);
    DWORD read = 0;
    if (!WinHttpReadData(request, body.data() + at, static_cast<DWORD>(kChunk), &read)) return {};
    body.resize(at + read);
    if (read == 0) break;
    if (body.size() > static_cast<std::size_t>(kMaxReplyBytes)) return {};
  }
  return body;
}

// WinHTTP does not always keep to its time-outs, so the caller waits this long at the most and
// then cancels the fetch.
constexpr int kCallerWaitMs = kFetchTimeoutMs + 500;

}  // namespace

// A thread that runs one fetch after the other: starting a thread for each fetch would cost
// about as much as a fetch from 127.0.0.1. Shared by the thread and its caller; the last one to
// let go frees it.
struct Win32Web::FetchThread {
  UniqueHandle wake{CreateEventW(nullptr, FALSE, FALSE, nullptr)};  // a fetch, or the end, is asked
  UniqueHandle done{CreateEventW(nullptr, FALSE, FALSE, nullptr)};  // the fetch asked has ended
  std::wstring url;
  ByteArray body;
  FetchHandles handles;
  std::atomic<bool> quit{false};

  static DWORD WINAPI Main(void* parameter) {
    const std::unique_ptr<std::shared_ptr<FetchThread>> self(
        static_cast<std::shared_ptr<FetchThread>*>(parameter));
    FetchThread& t = **self;
    UniqueInternet session;
    while (WaitForSingleObject(t.wake.Get(), INFINITE) == WAIT_OBJECT_0 && !t.quit) {
      try {
        if (!session) session = OpenSession();
        t.body = Get(session.Get(), t.url, t.handles);
      } catch (...) {
        t.body.clear();  // out of memory: no reply
      }
      SetEvent(t.done.Get());
    }
    return 0;
  }

  // Asks the thread to end once it is done with what it does.
  void End() {
    quit = true;
    SetEvent(wake.Get());
  }
  // Cancels the fetch under way, so that the thread is done with it soon, and asks it to end.
  void Cancel() {
    handles.Close(true);
    End();
  }
};

Win32Web::~Win32Web() {
  std::lock_guard lock(mutex_);
  if (idle_) idle_->End();
}

ByteArray Win32Web::HttpGetBytes(const Text& url) {
  if (url.empty()) return {};
  std::shared_ptr<FetchThread> fetcher;
  {
    std::lock_guard lock(mutex_);
    fetcher = std::move(idle_);
  }
  if (!fetcher) {
    fetcher = std::make_shared<FetchThread>();
    if (!fetcher->wake || !fetcher->done) return {};
    auto* shared = new std::shared_ptr<FetchThread>(fetcher);
    const UniqueHandle thread(CreateThread(nullptr, 0, FetchThread::Main, shared, 0, nullptr));
    if (!thread) {
      delete shared;
      return {};
    }
  }
  fetcher->url = ToWide(url);
  SetEvent(fetcher->wake.Get());
  if (!uiThread_.WaitFor(fetcher->done.Get(), kCallerWaitMs)) {
    fetcher->Cancel();  // the next fetch gets a thread of its own
    return {};
  }
  ByteArray body = std::move(fetcher->body);
  std::lock_guard lock(mutex_);
  if (idle_) {
    fetcher->End();  // another caller's thread is idle already
  } else {
    idle_ = std::move(fetcher);
  }
  return body;
}

}  // namespace rt::win32
