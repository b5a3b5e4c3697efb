// The last line of defence inside window procedures, hook procedures and thread entries: an
// exception that is not a run-time error of the program (those go to ReportRuntimeError) is shown
// to the user, and the interrupted handler or thread is abandoned; the program goes on.
#pragma once

namespace rt::win32 {

// Call from a catch block only: describes the exception being handled.
void ShowUnexpectedException(const wchar_t* where) noexcept;

}  // namespace rt::win32
