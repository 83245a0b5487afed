/*
 * Starts a program with fork and execve and collects how it ended and what it printed. The
 * constructor lays the requested changes over the test's own environment and sends the child's
 * output to two files, so a child nobody is reading from cannot block on a full pipe. wait() reaps
 * the child once and reads those files; a child never waited for is killed by the destructor.
 */
#include "tests/app/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <sstream>

extern char** environ;

namespace apptest {

std::filesystem::path gameBinary() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path().parent_path() / "app" / "hingeborn";
}

// Trailing newlines are dropped before the last line is cut out: "log\n{}\n" gives "{}". Empty
// output gives an empty line, which parses to a discarded value instead of throwing.
nlohmann::json Finished::report() const {
  std::string line = out.substr(0, out.find_last_not_of('\n') + 1);
  line = line.substr(line.find_last_of('\n') + 1);
  return nlohmann::json::parse(line, nullptr, false);
}

Process::Process(const std::filesystem::path& program, std::vector<std::string> args, Env env,
                 const std::filesystem::path& workDir) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    auto eq = kv.find('=');
    if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (auto& [name, value] : env) {
    if (value)
      vars[name] = *value;
    else
      vars.erase(name);
  }
  std::vector<std::string> envText;
  for (auto& [k, v] : vars) envText.push_back(k + "=" + v);
  // Pointers into the strings are taken only once envText is complete, since a growing vector
  // would move them.
  std::vector<char*> envp, argv;
  for (auto& s : envText) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string path = program.string();
  argv.push_back(path.data());
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string outPath = (io_ / "out").string(), errPath = (io_ / "err").string();

  pid_ = ::fork();
  if (pid_ == 0) {
    int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = ::open("/dev/null", O_RDONLY);
    // _exit skips the exit handlers and stream buffers inherited from the test process, which must
    // not run twice.
    if (out < 0 || err < 0 || in < 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (!workDir.empty() && ::chdir(workDir.c_str()) != 0) ::_exit(127);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
}

Process::~Process() {
  // The guard matters: pid_ is -1 after wait() or a failed fork, and kill(-1) signals every
  // process it is permitted to.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

std::string Process::errSoFar() const { return hbtest::readFile(io_ / "err"); }

Finished Process::wait() {
  Finished f;
  if (pid_ <= 0) return f;
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  if (WIFEXITED(status)) f.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) f.signal = WTERMSIG(status);
  f.out = hbtest::readFile(io_ / "out");
  f.err = hbtest::readFile(io_ / "err");
  return f;
}

Finished runGame(const std::string& args, const std::filesystem::path& data, Process::Env env) {
  std::vector<std::string> words;
  std::istringstream in(args);
  for (std::string w; in >> w;) words.push_back(w);
  // Added last, so it wins over a data folder given in env.
  env.emplace_back("HINGEBORN_DATA_DIR", data.string());
  return Process(gameBinary(), std::move(words), std::move(env)).wait();
}

} // namespace apptest
