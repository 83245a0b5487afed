#pragma once
// Runs a built program as a child process with a chosen environment, its output captured in
// files of a temp folder. Every run of the game gets an explicit data folder.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/temp_dir.h"

namespace apptest {

// The built game beside the tests' build folder.
std::filesystem::path gameBinary();

struct Finished {
  int code = -1;   // exit code; -1 when killed by a signal
  int signal = 0;  // the signal that ended it, 0 when it exited
  std::string out; // standard output
  std::string err; // standard error
  // The JSON of the last line of standard output (the --report line); discarded if none.
  nlohmann::json report() const;
};

class Process {
public:
  // Environment changes over the test's own: a value sets the name, nullopt removes it.
  using Env = std::vector<std::pair<std::string, std::optional<std::string>>>;

  Process(const std::filesystem::path& program, std::vector<std::string> args, Env env = {},
          const std::filesystem::path& workDir = {});
  ~Process(); // kills a child still running
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  // Standard error so far.
  std::string errSoFar() const;
  Finished wait();

private:
  hbtest::TempDir io_;
  pid_t pid_ = -1;
};

// The game run to its end with a fresh data folder of `data` (HINGEBORN_DATA_DIR).
Finished runGame(const std::string& args, const std::filesystem::path& data, Process::Env env = {});

} // namespace apptest
