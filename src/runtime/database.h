// The record file (database): records and their fields.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class Database {
 public:
  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  virtual ~Database() = default;
};

}  // namespace rt
