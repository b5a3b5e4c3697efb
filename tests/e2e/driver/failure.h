// The one error path of the driver: a command that cannot be carried out throws Failure, and the
// command loop answers it as an error line.
#pragma once

#include <stdexcept>
#include <string>

namespace kv {

class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kv
