/*
 * Answers requests from a map of pages and logs them under one mutex.
 */
#include "runtime/headless/web_headless.h"

namespace rt::headless {

void HeadlessWeb::SetPage(const Text& url, const ByteArray& body) {
  std::lock_guard lock(mutex_);
  pages_[url] = body;
}

std::vector<Text> HeadlessWeb::Requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

ByteArray HeadlessWeb::HttpGetBytes(const Text& url) {
  std::lock_guard lock(mutex_);
  // Logged before the lookup, so a request that gets no reply is still listed.
  requests_.push_back(url);
  auto it = pages_.find(url);
  if (it == pages_.end() || it->second.size() > static_cast<std::size_t>(kMaxReplyBytes)) return {};
  return it->second;
}

}  // namespace rt::headless
