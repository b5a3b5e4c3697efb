// The web: fetching pages over HTTP. All texts are GBK.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class Web {
 public:
  Web() = default;
  Web(const Web&) = delete;
  Web& operator=(const Web&) = delete;
  virtual ~Web() = default;
};

}  // namespace rt
