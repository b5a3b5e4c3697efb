// Tree views: items and their children.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class TreeViews {
 public:
  TreeViews() = default;
  TreeViews(const TreeViews&) = delete;
  TreeViews& operator=(const TreeViews&) = delete;
  virtual ~TreeViews() = default;
};

}  // namespace rt
