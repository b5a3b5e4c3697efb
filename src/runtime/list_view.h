// List views (report style): columns, rows and selection.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class ListViews {
 public:
  ListViews() = default;
  ListViews(const ListViews&) = delete;
  ListViews& operator=(const ListViews&) = delete;
  virtual ~ListViews() = default;
};

}  // namespace rt
