// The web on Win32: pages fetched with WinHTTP, within kFetchTimeoutMs for the whole request and
// at most kMaxReplyBytes of reply.
#pragma once

#include <memory>
#include <mutex>

#include "runtime/web.h"
#include "runtime/win32/ui_thread.h"

namespace rt::win32 {

class Win32Web final : public Web {
 public:
  // Waits on the user-interface thread go through `uiThread` so that they keep serving the calls
  // other threads send there.
  explicit Win32Web(const UiThread& uiThread) : uiThread_(uiThread) {}
  ~Win32Web() override;

  // The fetch runs on a fetch thread; the caller waits for it through the UiThread, so that a
  // fetch on the user-interface thread still serves the discovery worker's control updates. A
  // fetch that has not ended by the time-out is cancelled: its request and connection are closed,
  // and its thread ends once WinHTTP has let go of them.
  ByteArray HttpGetBytes(const Text& url) override;

 private:
  struct FetchThread;

  const UiThread& uiThread_;
  std::mutex mutex_;
  std::shared_ptr<FetchThread> idle_;  // a fetch thread waiting for the next fetch, if any
};

}  // namespace rt::win32
