/*
 * Runs a program as a child process on an input script and collects its exit status, its standard
 * output and a dump of its screen. runHeadless names the script and dump files in the child's
 * environment, sends standard output to a third file, and reads the results back only after the
 * child has ended or been killed. ScreenDump::parse splits the dump into a grid of glyphs and a
 * grid of attributes; the cell methods index these with at(), which throws when a cell was not
 * parsed.
 */
#include "tests/programs/console_demos/headless_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/cp437.h"

extern char** environ;

namespace test {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// The bytes of each UTF-8 character of line, one string a character.
std::vector<std::string> splitCharacters(const std::string& line) {
  std::vector<std::string> out;
  for (size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    // The lead byte gives the length: 0xC3 starts a two-byte character, 0xE2 a three-byte one. At
    // the end of the line substr returns what is left of a character cut short.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    out.push_back(line.substr(i, length));
    i += length;
  }
  return out;
}

// Takes one whole character as splitCharacters cuts it. C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
char32_t decode(const std::string& utf8) {
  const auto byte = [&utf8](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
  switch (utf8.size()) {
    case 1: return byte(0);
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
  }
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  // A file that cannot be opened yields an empty string, which parse then rejects, so a run
  // without a dump has dumped false.
  text << in.rdbuf();
  return text.str();
}

std::string temporaryPath(const char* stem) {
  std::string path = std::string("/tmp/") + stem + "-XXXXXX";
  // mkstemp writes the unique name over the X characters in place and creates the file; only the
  // name is needed afterwards.
  const int fd = mkstemp(path.data());
  if (fd >= 0) close(fd);
  return path;
}

// The inherited environment without VPC_ settings, plus the given ones.
std::vector<std::string> childEnvironment(const std::vector<std::pair<std::string, std::string>>& settings) {
  std::vector<std::string> out;
  for (char** entry = environ; *entry; ++entry) {
    // Settings of the calling shell must not leak into a run, or results would differ between
    // machines.
    if (std::string_view(*entry).substr(0, 4) != "VPC_") out.emplace_back(*entry);
  }
  for (const auto& [name, value] : settings) out.push_back(name + "=" + value);
  return out;
}

// The child's wait status; a child still running after the time-out is killed, so a
// program that never ends fails its test instead of hanging it.
int waitWithTimeout(pid_t pid) {
  constexpr auto kTimeout = std::chrono::seconds(10);
  const auto deadline = std::chrono::steady_clock::now() + kTimeout;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child and stores a status that says it was signalled, so runHeadless
      // leaves run.status at -1.
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return status;
}

}  // namespace

// Expects 25 lines of 80 characters, an empty line, then 25 lines of 160 hexadecimal digits. On
// false the grids may be partly filled.
bool ScreenDump::parse(const std::string& dump) {
  glyphs_.clear();
  attrs_.clear();
  std::istringstream lines(dump);
  std::string line;
  for (int row = 0; row < kRows && std::getline(lines, line); ++row) {
    glyphs_.push_back(splitCharacters(line));
    // Counts characters, not bytes, since a glyph may take several bytes in UTF-8.
    if (glyphs_.back().size() != kColumns) return false;
  }
  if (!std::getline(lines, line) || !line.empty()) return false;
  for (int row = 0; row < kRows && std::getline(lines, line); ++row) {
    if (line.size() != kColumns * 2) return false;
    std::vector<uint8_t> attrs;
    for (int column = 0; column < kColumns; ++column)
      attrs.push_back(static_cast<uint8_t>(std::stoi(line.substr(column * 2, 2), nullptr, 16)));
    attrs_.push_back(std::move(attrs));
  }
  return glyphs_.size() == kRows && attrs_.size() == kRows;
}

std::string ScreenDump::text(int column, int row, int width) const {
  // A run past the right edge is cut: column 70 with width 20 gives 10 cells.
  const int end = width < 0 ? kColumns : std::min(kColumns, column + width);
  std::string out;
  for (int c = column; c < end; ++c) out += glyphs_.at(row).at(c);
  return out;
}

uint8_t ScreenDump::charAt(int column, int row) const {
  return static_cast<uint8_t>(pc::cp437::fromUnicode(decode(glyphs_.at(row).at(column))));
}

uint8_t ScreenDump::attrAt(int column, int row) const { return attrs_.at(row).at(column); }

std::string ScreenDump::attrRun(int column, int row, int width) const {
  std::string out;
  char pair[4];
  // Unlike text, this run is not cut at the edge, so column + width must not exceed 80.
  for (int c = column; c < column + width; ++c) {
    std::snprintf(pair, sizeof pair, "%02X", attrAt(c, row));
    if (c > column) out += ' ';
    out += pair;
  }
  return out;
}

HeadlessRun runHeadless(std::string_view program, std::string_view script,
                        const std::vector<std::pair<std::string, std::string>>& env) {
  const std::string scriptPath = temporaryPath("pcsuite-script");
  const std::string dumpPath = temporaryPath("pcsuite-dump");
  const std::string outputPath = temporaryPath("pcsuite-output");
  std::ofstream(scriptPath) << script;
  // Removes the empty file that mkstemp left, so a dump found later was written during this run.
  std::remove(dumpPath.c_str());

  auto settings = env;
  settings.insert(settings.begin(), {{"VPC_DISPLAY", "headless"}, {"VPC_INPUT", scriptPath}, {"VPC_DUMP", dumpPath}});
  std::vector<std::string> environment = childEnvironment(settings);
  std::vector<char*> envp;
  // The pointers refer to the strings in environment, which must stay unchanged until the spawn;
  // the null pointer ends the list.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string path = std::string(PROGRAM_DIR) + "/" + std::string(program);
  char* argv[] = {path.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // O_CREAT is not needed because temporaryPath has already created the file.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_TRUNC, 0);
  HeadlessRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
    const int status = waitWithTimeout(pid);
    // A failed spawn or a death by signal keeps the initial -1.
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);

  run.output = readFile(outputPath);
  run.dumped = run.screen.parse(readFile(dumpPath));
  for (const std::string& file : {scriptPath, dumpPath, outputPath}) std::remove(file.c_str());
  return run;
}

}  // namespace test
