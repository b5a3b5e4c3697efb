#include "runtime/win32/web_win32.h"

#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <memory>
#include <string>

#include "runtime/win32/gbk.h"
#include "runtime/win32/handles.h"

namespace rt::win32 {
namespace {

using UniqueInternet = UniqueResource<HINTERNET, WinHttpCloseHandle>;

// The time left of one fetch, for the time-out of its next step.
class Deadline {
 public:
  explicit Deadline(int milliseconds) : end_(GetTickCount64() + milliseconds) {}
  bool Passed() const { return GetTickCount64() >= end_; }
  int Left() const {
    const ULONGLONG now = GetTickCount64();
    return now >= end_ ? 1 : static_cast<int>(end_ - now);
  }
  // Every time-out of the handle set to the time left.
  bool Apply(HINTERNET handle) const {
    const int left = Left();
    return WinHttpSetTimeouts(handle, left, left, left, left) != FALSE;
  }

 private:
  ULONGLONG end_;
};

// The whole GET, on the calling thread; empty when there is no reply within the deadline or the
// reply is too long.
ByteArray Get(const std::wstring& url) {
  const Deadline deadline(kFetchTimeoutMs);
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

  const UniqueInternet session(WinHttpOpen(L"Korvane", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                           WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session || !deadline.Apply(session.Get())) return {};
  const UniqueInternet connection(WinHttpConnect(session.Get(), host.c_str(), parts.nPort, 0));
  if (!connection) return {};
  const DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
  const UniqueInternet request(WinHttpOpenRequest(connection.Get(), L"GET", path.c_str(), nullptr,
                                                  WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                  secure));
  if (!request || !deadline.Apply(request.Get())) return {};
  if (!WinHttpSendRequest(request.Get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                          WINHTTP_NO_REQUEST_DATA, 0, 0, 0)) {
    return {};
  }
  if (deadline.Passed() || !deadline.Apply(request.Get()) ||
      !WinHttpReceiveResponse(request.Get(), nullptr)) {
    return {};
  }
  DWORD announced = 0;
  DWORD announcedSize = sizeof(announced);
  if (WinHttpQueryHeaders(request.Get(), WINHTTP_QUERY_CONTENT_LENGTH | WINHTTP_QUERY_FLAG_NUMBER,
                          WINHTTP_HEADER_NAME_BY_INDEX, &announced, &announcedSize,
                          WINHTTP_NO_HEADER_INDEX) &&
      announced > static_cast<DWORD>(kMaxReplyBytes)) {
    return {};
  }

  ByteArray body;
  for (;;) {
    if (deadline.Passed() || !deadline.Apply(request.Get())) return {};
    DWORD available = 0;
    if (!WinHttpQueryDataAvailable(request.Get(), &available)) return {};
    if (available == 0) break;
    // One byte more than the cap is enough to know that the reply is too long.
    const std::size_t room = static_cast<std::size_t>(kMaxReplyBytes) + 1 - body.size();
    const std::size_t wanted = std::min<std::size_t>(available, room);
    const std::size_t at = body.size();
    body.resize(at + wanted);
    DWORD read = 0;
    if (!WinHttpReadData(request.Get(), body.data() + at, static_cast<DWORD>(wanted), &read)) {
      return {};
    }
    body.resize(at + read);
    if (body.size() > static_cast<std::size_t>(kMaxReplyBytes)) return {};
    if (read == 0) break;
  }
  return body;
}

// What the fetch thread and its caller share; the one that ends last frees it.
struct FetchJob {
  std::wstring url;
  ByteArray body;
};

DWORD WINAPI FetchThread(void* parameter) {
  std::unique_ptr<std::shared_ptr<FetchJob>> job(static_cast<std::shared_ptr<FetchJob>*>(parameter));
  try {
    (*job)->body = Get((*job)->url);
  } catch (...) {
    (*job)->body.clear();  // out of memory: no reply
  }
  return 0;
}

// WinHTTP does not always keep to its time-outs (Wine waits for a silent server's answer as long
// as the connection stands), so the caller waits this long at the most and then leaves the fetch
// thread to end on its own.
constexpr int kCallerWaitMs = kFetchTimeoutMs + 500;

}  // namespace

ByteArray Win32Web::HttpGetBytes(const Text& url) {
  if (url.empty()) return {};
  auto job = std::make_shared<FetchJob>(FetchJob{ToWide(url), {}});
  auto* shared = new std::shared_ptr<FetchJob>(job);
  const UniqueHandle thread(CreateThread(nullptr, 0, FetchThread, shared, 0, nullptr));
  if (!thread) {
    delete shared;
    return {};
  }
  if (!uiThread_.WaitFor(thread.Get(), kCallerWaitMs)) return {};
  return std::move(job->body);
}

}  // namespace rt::win32
