// Wiping secrets: a text that held one is overwritten, every byte its storage holds, before it
// is emptied or let go, so the secret is not left behind in freed memory.
#pragma once

#include <cstddef>

#include "runtime/text.h"

namespace rt {

// Zeroes all of the string's storage (its capacity, not only its length) and empties it; the
// storage itself is kept for the next value. For texts and for the UTF-16 copies of them.
template <class String>
void WipeString(String& text) {
  text.resize(text.capacity());
  volatile auto* units = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) units[i] = 0;
  text.clear();
}

inline void WipeText(Text& text) { WipeString(text); }

// Wipes a local text when it goes out of scope.
class WipedOnExit {
 public:
  explicit WipedOnExit(Text& text) : text_(text) {}
  WipedOnExit(const WipedOnExit&) = delete;
  WipedOnExit& operator=(const WipedOnExit&) = delete;
  ~WipedOnExit() { WipeText(text_); }

 private:
  Text& text_;
};

// Replaces a secret: the old value is wiped first, and the new one goes into the kept storage,
// so no copy of the old value is left in a freed block.
inline void ReplaceSecret(Text& secret, const Text& value) {
  WipeText(secret);
  secret.assign(value);
}

}  // namespace rt
