// Canned web pages for tests, keyed by their whole address, and the addresses asked for.
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "runtime/web.h"

namespace rt::headless {

class HeadlessWeb final : public Web {
 public:
  void SetPage(const Text& url, const ByteArray& body);
  void SetPage(const Text& url, const Text& body) { SetPage(url, TextToBytes(body)); }
  // Every address asked for, in order.
  std::vector<Text> Requests();

  // A page that was not set, or is longer than kMaxReplyBytes, gives no reply.
  ByteArray HttpGetBytes(const Text& url) override;

 private:
  std::mutex mutex_;
  std::map<Text, ByteArray> pages_;
  std::vector<Text> requests_;
};

}  // namespace rt::headless
