/*
 * Records command lines, shell opens and sleeps under mutex_, and answers them from the script,
 * hook and result a test has set. The script and the sleep hook run on copies after the lock is
 * released, so they may call this object again.
 */
#include "runtime/headless/processes_headless.h"

namespace rt::headless {

void HeadlessProcesses::SetCommandScript(CommandScript script) {
  std::lock_guard lock(mutex_);
  script_ = std::move(script);
}

std::vector<CommandRecord> HeadlessProcesses::Commands() {
  std::lock_guard lock(mutex_);
  return commands_;
}

long long HeadlessProcesses::SleptMilliseconds() {
  std::lock_guard lock(mutex_);
  return slept_;
}

bool HeadlessProcesses::RunCommandLine(const Text& commandLine, bool wait, int showMode) {
  CommandScript script;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the script runs, so a script that asks for Commands() finds its own command
    // there.
    commands_.push_back({commandLine, wait, showMode});
    script = script_;
  }
  // Without a script a command counts as not started.
  return script ? script(files_, commandLine) : false;
}

void HeadlessProcesses::SetSleepHook(std::function<void(int)> hook) {
  std::lock_guard lock(mutex_);
  sleepHook_ = std::move(hook);
}

void HeadlessProcesses::SleepMilliseconds(int milliseconds) {
  std::function<void(int)> hook;
  {
    std::lock_guard lock(mutex_);
    // A zero or negative length adds nothing to the total, but the hook still runs with it.
    if (milliseconds > 0) slept_ += milliseconds;
    hook = sleepHook_;
  }
  if (hook) hook(milliseconds);
}

std::vector<ShellOpenRecord> HeadlessProcesses::ShellOpens() {
  std::lock_guard lock(mutex_);
  return shellOpens_;
}

void HeadlessProcesses::SetShellOpenResult(bool opens) {
  std::lock_guard lock(mutex_);
  shellOpenResult_ = opens;
}

bool HeadlessProcesses::ShellOpen(int operation, const Text& file, const Text& parameters,
                                  const Text& folder) {
  std::lock_guard lock(mutex_);
  shellOpens_.push_back({operation, file, parameters, folder});
  // The request is recorded even when the answer is false, as it is for an operation other than
  // open.
  return operation == kShellOperationOpen && shellOpenResult_;
}

}  // namespace rt::headless
