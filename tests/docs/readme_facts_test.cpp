// What the README and the docs say of the tree is true of it: the figures they quote,
// the paths they name, the programs and the settings they list.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/docs/doc_tree.h"
#include "tests/docs/source_tree.h"

namespace docs {
namespace {

constexpr const char* kReadme = "README.md";

using Names = std::set<std::string>;

std::vector<std::string> all(const std::string& text, const std::regex& pattern, int group = 1) {
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[group].str());
  return found;
}

// The text of a Markdown document outside its fenced blocks.
std::string prose(const std::string& markdown) {
  std::string out;
  bool fenced = false;
  std::istringstream lines(markdown);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("```")) fenced = !fenced;
    else if (!fenced) out += line + "\n";
  }
  return out;
}

size_t lineCount(const std::string& text) {
  const auto newlines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  return !text.empty() && text.back() != '\n' ? newlines + 1 : newlines;
}

class ReadmeFacts : public SourceTreeTest {
 protected:
  // The README and every doc under docs/.
  std::vector<std::string> documents() const {
    std::vector<std::string> out = {kReadme};
    for (const std::string& file : tracked)
      if (file.starts_with("docs/") && file.ends_with(".md")) out.push_back(file);
    return out;
  }

  // A tracked file or folder; a source file also by its name without the extension
  // ("bench/ptybench" for the program of bench/ptybench.cpp).
  bool isTracked(const std::string& path) const {
    const auto has = [&](const std::string& p) { return std::binary_search(paths.begin(), paths.end(), p); };
    const auto next = std::upper_bound(paths.begin(), paths.end(), path + ".");
    const bool source =
        next != paths.end() && next->starts_with(path + ".") && next->find('/', path.size()) == std::string::npos;
    return has(path) || (!path.ends_with('/') && has(path + "/")) || source;
  }

  // The programs: a folder of programs/ with a main.cpp.
  Names programs() const {
    Names out;
    const std::regex main("programs/([a-z_]+)/main\\.cpp");
    std::smatch match;
    for (const std::string& file : tracked)
      if (std::regex_match(file, match, main)) out.insert(match[1].str());
    return out;
  }

  DocTree readmeTree() const {
    std::vector<std::string> errors;
    DocTree tree = DocTree::parse(sourceText(kReadme), errors);
    for (const std::string& error : errors) ADD_FAILURE() << kReadme << ": " << error;
    return tree;
  }
};

TEST_F(ReadmeFacts, TheLineCountsTheDocsQuoteAreTrue) {
  const std::regex quoted("`([^`]+)` \\((\\d+) lines\\)");
  for (const std::string& document : documents()) {
    const std::string text = sourceText(document);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted); it != std::sregex_iterator(); ++it) {
      const std::string path = (*it)[1].str();
      ASSERT_TRUE(isTracked(path)) << document << " counts the lines of " << path << ", which is not there";
      EXPECT_EQ(std::to_string(lineCount(sourceText(path))), (*it)[2].str())
          << document << " quotes the line count of " << path;
    }
  }
}

// A path in the prose's code spans that starts in a tracked top-level folder is there.
TEST_F(ReadmeFacts, ThePathsTheDocsNameAreThere) {
  const std::regex span("`([^`\\s<>*#$:=]+/[^`\\s<>*#$:=]*)`");
  for (const std::string& document : documents())
    for (const std::string& path : all(prose(sourceText(document)), span)) {
      const std::string top = path.substr(0, path.find('/'));
      if (isTracked(top + "/")) {
        EXPECT_TRUE(isTracked(path)) << document << " names " << path << ", which is not there";
      }
    }
}

TEST_F(ReadmeFacts, TheLayersTheReadmeDrawsAreThere) {
  const DocTree tree = readmeTree();
  const std::vector<std::string> stale = tree.stale(paths);
  EXPECT_TRUE(stale.empty()) << kReadme << ": " << stale.front();
}

TEST_F(ReadmeFacts, TheToolkitHasTheLibrariesAndFoldersTheReadmeCounts) {
  const std::string libraries = PCSUITE_TOOLKIT_LIBRARIES;  // comma-separated
  const auto count = std::count(libraries.begin(), libraries.end(), ',') + 1;
  const auto folders = std::count_if(tracked.begin(), tracked.end(), [](const std::string& file) {
    return std::regex_match(file, std::regex("toolkit/[a-z_]+/CMakeLists\\.txt"));
  });
  const DocTree tree = readmeTree();
  const auto toolkit = std::find_if(tree.lines().begin(), tree.lines().end(),
                                    [](const DocTree::Line& line) { return line.name == "toolkit/"; });
  ASSERT_NE(toolkit, tree.lines().end()) << kReadme << " draws no toolkit/ layer";
  std::smatch figures;
  ASSERT_TRUE(std::regex_search(toolkit->description, figures, std::regex("(\\d+) libraries in (\\d+) folders")))
      << toolkit->description;
  EXPECT_EQ(figures[1].str(), std::to_string(count)) << "the toolkit's libraries: " << libraries;
  EXPECT_EQ(figures[2].str(), std::to_string(folders));
}

// "the twenty programs", "Twenty PC programs": a number spelt out before "programs" or
// "PC" counts them all.
TEST_F(ReadmeFacts, TheProgramsAreAsManyAsTheDocsSay) {
  const char* const words[] = {"zero",     "one",     "two",     "three",     "four",     "five",     "six",
                               "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
                               "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
  const size_t count = programs().size();
  ASSERT_LT(count, std::size(words));
  const std::regex spelt(
      "\\b(one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|"
      "seventeen|eighteen|nineteen|twenty) (programs|PC)\\b",
      std::regex::icase);
  for (const std::string& document : documents())
    for (std::string word : all(sourceText(document), spelt)) {
      std::transform(word.begin(), word.end(), word.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
      EXPECT_EQ(word, words[count]) << document;
    }
}

// The README's settings table names the VPC_ variables the platform reads, all of them
// in platform/settings.cpp (the launcher's test holds the man page to the table).
TEST_F(ReadmeFacts, TheSettingsListedAreThoseThePlatformReads) {
  const std::regex quotedName("\"(VPC_[A-Z_]+)\"");
  const std::vector<std::string> read = all(sourceText("platform/settings.cpp"), quotedName);
  const Names platform(read.begin(), read.end());
  const std::vector<std::string> rows = all(sourceText(kReadme), std::regex("\n\\| `(VPC_[A-Z_]+)` \\|"));
  EXPECT_EQ(Names(rows.begin(), rows.end()), platform) << kReadme << "'s settings table";

  const std::regex elsewhere("getenv\\(\"VPC_");
  for (const std::string& file : tracked)
    if ((file.starts_with("platform/") || file.starts_with("toolkit/") || file.starts_with("programs/")) &&
        file != "platform/settings.cpp" && (file.ends_with(".cpp") || file.ends_with(".h"))) {
      EXPECT_FALSE(std::regex_search(sourceText(file), elsewhere)) << file << " reads a setting past platform/settings";
    }
}

}  // namespace
}  // namespace docs
