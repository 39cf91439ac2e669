/*
 * Checks the search for the font directory, which tries a list of relative paths from the place of
 * the executable. For each layout the fixture builds a small directory tree under a temporary
 * root, and the test compares the directory found with the expected one. The last test asks for
 * the real directory of the build.
 */
#include "platform/graphics/driver_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The places an executable and the fonts take in an install and in the build tree.
const std::vector<std::string> kCandidates = {"../../share/pcsuite/bgi", "../share/pcsuite/bgi", "../bgi"};

// One directory tree and the result it should give. The executable is just a path and is not
// created, so the search must work from its name alone.
struct Layout {
  const char* name;
  std::vector<const char*> directories;  // made under the root
  const char* plainFile;                 // a file, not a directory, or nullptr
  const char* executable;
  const char* expected;  // relative to the root; "" when nothing is found
};

// GoogleTest calls this to show a parameter, so a failure names the layout instead of dumping its
// bytes.
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

// In "the first candidate wins" the three candidates exist, seen from x/bin: ../../share, ../share
// and ../bgi. The order of kCandidates decides, which gives the share directory at the root.
const Layout kLayouts[] = {
    {"installed program",
     {"libexec/pcsuite", "share/pcsuite/bgi"},
     nullptr,
     "libexec/pcsuite/gmenus",
     "share/pcsuite/bgi"},
    {"own program in bin", {"bin", "share/pcsuite/bgi"}, nullptr, "bin/hello", "share/pcsuite/bgi"},
    {"build tree", {"bin", "bgi"}, nullptr, "bin/gmenus", "bgi"},
    {"the first candidate wins",
     {"x/bin", "share/pcsuite/bgi", "x/share/pcsuite/bgi", "x/bgi"},
     nullptr,
     "x/bin/gmenus",
     "share/pcsuite/bgi"},
    {"no fonts anywhere", {"libexec/pcsuite"}, nullptr, "libexec/pcsuite/gmenus", ""},
    {"a file named like the directory", {"bin"}, "bgi", "bin/gmenus", ""},
};

class DriverDirectory : public testing::TestWithParam<Layout> {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("driver-directory-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left, since an extra
    // directory would change the result.
    fs::remove_all(root_);
    for (const char* dir : GetParam().directories) fs::create_directories(root_ / dir);
    if (GetParam().plainFile) std::ofstream(root_ / GetParam().plainFile) << "not a directory";
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_P(DriverDirectory, FindsTheFontsBesideTheExecutable) {
  const Layout& layout = GetParam();
  const std::string found = pc::firstDirectoryBeside((root_ / layout.executable).string(), kCandidates);
  if (*layout.expected == '\0') {
    EXPECT_EQ(found, "");
  } else {
    // Paths compare by their parts and not by what they lead to, so the result must come without
    // any ".." left in it.
    EXPECT_EQ(fs::path(found), root_ / layout.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DriverDirectory, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, so
                           // "build tree" becomes build_tree.
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// This test runs from the build tree's bin, beside the programs.
TEST(SuiteDriverDirectory, IsTheBuildsFontDirectoryInTheBuildTree) {
  // canonical resolves links and ".." on both sides, and throws if a path does not exist, which
  // also fails the test.
  EXPECT_EQ(fs::canonical(pc::suiteDriverDirectory("/fallback")), fs::canonical(PCSUITE_BGI_DIR));
}

}  // namespace
