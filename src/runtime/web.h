// The web: fetching pages over HTTP. All texts are GBK. Every operation may be called from any
// thread.
#pragma once

#include "runtime/text.h"

namespace rt {

// The most bytes a reply may have; a longer one counts as no reply.
inline constexpr int kMaxReplyBytes = 1 << 20;
// The longest a whole fetch may take before it counts as failed.
inline constexpr int kFetchTimeoutMs = 5000;

class Web {
 public:
  Web() = default;
  Web(const Web&) = delete;
  Web& operator=(const Web&) = delete;
  virtual ~Web() = default;

  // GET of an "http://host[:port]/path?query" address: the body of the reply, whatever its
  // status; empty when there is no reply (no address, no connection, the time-out, a reply
  // longer than kMaxReplyBytes).
  virtual ByteArray HttpGetBytes(const Text& url) = 0;
};

}  // namespace rt
