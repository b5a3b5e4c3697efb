// Run-time errors: a fault in the program's own logic that the runtime reports, as the program's
// host does, with its code. Raising one abandons the running handler; the runtime then reports
// it (Windows::ReportRuntimeError).
#pragma once

namespace rt {

inline constexpr int kErrorIndexAboveCount = 1;
inline constexpr int kErrorIndexBelowOne = 4;
inline constexpr int kErrorWrongValueType = 5;
inline constexpr int kErrorDeclaredFunctionMismatch = 6;
inline constexpr int kErrorChoiceOutsideCases = 9;

struct RuntimeError {
  int code;
};

[[noreturn]] inline void RaiseRuntimeError(int code) { throw RuntimeError{code}; }

}  // namespace rt
