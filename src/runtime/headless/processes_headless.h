// Scripted processes for tests: every command line and shell open is recorded; a command line is
// handed to a script that stands in for the program it names (and may write the files that
// program would write); sleeps only count.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "runtime/headless/files_headless.h"
#include "runtime/processes.h"

namespace rt::headless {

struct CommandRecord {
  Text commandLine;
  bool wait;
  int showMode;
};

struct ShellOpenRecord {
  int operation;
  Text file;
  Text parameters;
  Text folder;
};

class HeadlessProcesses final : public Processes {
 public:
  // Runs a command line in place of the real program; returns whether it "started". `files` is
  // the file store the started program sees.
  using CommandScript = std::function<bool(HeadlessFiles& files, const Text& commandLine)>;

  explicit HeadlessProcesses(HeadlessFiles& files) : files_(files) {}

  void SetCommandScript(CommandScript script);
  std::vector<CommandRecord> Commands();
  long long SleptMilliseconds();
  // Runs inside every sleep, with its length, so that a test sees what is there meanwhile.
  void SetSleepHook(std::function<void(int milliseconds)> hook);
  std::vector<ShellOpenRecord> ShellOpens();
  // Whether the shell finds what it is asked to open (at first it finds everything).
  void SetShellOpenResult(bool opens);

  // --- Processes -----------------------------------------------------------------------------
  bool RunCommandLine(const Text& commandLine, bool wait, int showMode) override;
  void SleepMilliseconds(int milliseconds) override;
  bool ShellOpen(int operation, const Text& file, const Text& parameters,
                 const Text& folder) override;

 private:
  HeadlessFiles& files_;
  std::mutex mutex_;
  CommandScript script_;
  std::function<void(int)> sleepHook_;
  std::vector<CommandRecord> commands_;
  long long slept_ = 0;
  std::vector<ShellOpenRecord> shellOpens_;
  bool shellOpenResult_ = true;
};

}  // namespace rt::headless
