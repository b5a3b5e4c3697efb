// The web on Win32: pages fetched with WinHTTP, within kFetchTimeoutMs for the whole request and
// at most kMaxReplyBytes of reply.
#pragma once

#include "runtime/web.h"
#include "runtime/win32/ui_thread.h"

namespace rt::win32 {

class Win32Web final : public Web {
 public:
  // Waits on the user-interface thread go through `uiThread` so that they keep serving the calls
  // other threads send there.
  explicit Win32Web(const UiThread& uiThread) : uiThread_(uiThread) {}

  // The fetch runs on a thread of its own; the caller waits for it through the UiThread, so that
  // a fetch on the user-interface thread still serves the discovery worker's control updates.
  ByteArray HttpGetBytes(const Text& url) override;

 private:
  const UiThread& uiThread_;
};

}  // namespace rt::win32
