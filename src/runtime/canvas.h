// Canvases (drawing surfaces) and image buttons.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class Canvas {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  virtual ~Canvas() = default;
};

}  // namespace rt
