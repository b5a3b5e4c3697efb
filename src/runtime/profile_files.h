// Profile (INI) files: sections, keys and their texts. All texts are GBK.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class ProfileFiles {
 public:
  ProfileFiles() = default;
  ProfileFiles(const ProfileFiles&) = delete;
  ProfileFiles& operator=(const ProfileFiles&) = delete;
  virtual ~ProfileFiles() = default;
};

}  // namespace rt
