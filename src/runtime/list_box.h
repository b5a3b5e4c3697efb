// List boxes: their item lists and selection.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class ListBoxes {
 public:
  ListBoxes() = default;
  ListBoxes(const ListBoxes&) = delete;
  ListBoxes& operator=(const ListBoxes&) = delete;
  virtual ~ListBoxes() = default;
};

}  // namespace rt
