// Whole files as bytes, for the programs of the end-to-end tests.
#pragma once

#include <string>

namespace kv {

// The file's contents; empty when it is missing or cannot be read.
std::string ReadFileBytes(const std::wstring& path);

}  // namespace kv
