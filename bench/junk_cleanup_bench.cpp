// The junk cleanup under Wine: the time of CleanJunkFiles over N files that four patterns of the
// list file match, beside deleting the same files with "cmd /c del" (its start included), for N =
// 100, 1000 and 10000. Two more figures split the cleanup's time: the same search and removals
// without the test of each removed name's existence, and the search alone. Run through bench/junk_cleanup.py, which
// copies this program into a folder of a fresh prefix: the list file and the junk folder are made
// beside it.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_backend.h"
#include "optimize/junk_cleanup.h"
#include "runtime/record_file.h"

namespace {

const char* const kExtensions[] = {"tmp", "log", "dmp", "old"};

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "%s failed (%lu)\n", what.c_str(), GetLastError());
  std::exit(1);
}

void WriteBytes(const std::string& path, const void* data, DWORD size) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail("creating " + path);
  DWORD written = 0;
  const BOOL ok = WriteFile(file, data, size, &written, nullptr);
  CloseHandle(file);
  if (!ok || written != size) Fail("writing " + path);
}

// N junk files in `folder`, spread over the four extensions, plus one file no pattern matches.
void MakeJunk(const std::string& folder, int count) {
  CreateDirectoryA(folder.c_str(), nullptr);
  char name[32];
  for (int n = 0; n < count; ++n) {
    std::snprintf(name, sizeof name, "\\junk%05d.%s", n, kExtensions[n % 4]);
    WriteBytes(folder + name, "junk", 4);
  }
  WriteBytes(folder + "\\keep.txt", "keep", 4);
}

int CountFiles(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) ++count;
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  return count;
}

bool RunAndWait(std::string line) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    return false;
  }
  WaitForSingleObject(started.hProcess, INFINITE);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

}  // namespace

int main() {
  // The files, the command lines and the record file are real; the grid and the bar are in memory.
  bench::BenchProgram bench(bench::kRealFiles | bench::kRealProcesses | bench::kRealDatabase);
  korvane::Program& program = bench.program;
  rt::win32::Win32Backend& real = bench.real;

  const std::string folder = real.files.GetProgramFolder();
  const std::string junk = folder + "\\junk";
  std::vector<rt::Text> entries;
  std::string delCommand = "cmd /c del /q";
  for (const char* extension : kExtensions) {
    entries.push_back(junk + "\\*." + extension);
    delCommand += " \"" + junk + "\\*." + extension + "\"";
  }
  const rt::ByteArray list = *rt::BuildListFile(entries);
  WriteBytes(folder + "\\filelist.edb", list.data(), static_cast<DWORD>(list.size()));

  const int runs = 3;
  std::printf("%-8s %13s %13s %8s %16s %16s %12s %10s\n", "files", "korvane ms", "cmd del ms", "ratio",
              "korvane us/file", "cmd del us/file", "no test ms", "search ms");
  for (int count : {100, 1000, 10000}) {
    std::vector<double> ours, theirs, untested, searched;
    for (int run = 0; run < runs; ++run) {
      LARGE_INTEGER a, b;
      MakeJunk(junk, count);
      QueryPerformanceCounter(&a);
      korvane::CleanJunkFiles(program);
      QueryPerformanceCounter(&b);
      if (CountFiles(junk) != 1) Fail("the cleanup left files");
      ours.push_back(Seconds(a, b));

      MakeJunk(junk, count);
      QueryPerformanceCounter(&a);
      // Wine now and then refuses a start under load; a second try is taken.
      if (!RunAndWait(delCommand) && !RunAndWait(delCommand)) Fail("cmd /c del");
      QueryPerformanceCounter(&b);
      if (CountFiles(junk) != 1) Fail("cmd /c del left files");
      theirs.push_back(Seconds(a, b));

      rt::Files& files = real.files;
      MakeJunk(junk, count);
      QueryPerformanceCounter(&a);
      std::size_t found = 0;
      for (const rt::Text& entry : entries) {
        for (rt::Text name = files.FindFileName(entry, korvane::kJunkSearchAttributes); !name.empty();
             name = files.FindFileName()) {
          ++found;
        }
        files.EndFileSearch();
      }
      QueryPerformanceCounter(&b);
      if (found != static_cast<std::size_t>(count)) Fail("the search");
      searched.push_back(Seconds(a, b));

      QueryPerformanceCounter(&a);
      for (const rt::Text& entry : entries) {
        std::vector<rt::Text> names;
        for (rt::Text name = files.FindFileName(entry, korvane::kJunkSearchAttributes); !name.empty();
             name = files.FindFileName()) {
          names.push_back(name);
        }
        for (const rt::Text& name : names) files.RemoveFile(junk + "\\" + name);
        files.EndFileSearch();
      }
      QueryPerformanceCounter(&b);
      if (CountFiles(junk) != 1) Fail("the removals left files");
      untested.push_back(Seconds(a, b));
    }
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    std::sort(untested.begin(), untested.end());
    std::sort(searched.begin(), searched.end());
    const double mine = ours[runs / 2], del = theirs[runs / 2];
    std::printf("%-8d %13.1f %13.1f %8.2f %16.1f %16.1f %12.1f %10.1f\n", count, mine * 1e3, del * 1e3, mine / del,
                mine * 1e6 / count, del * 1e6 / count, untested[runs / 2] * 1e3, searched[runs / 2] * 1e3);
  }
  return 0;
}
