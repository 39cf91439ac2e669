/*
 * Checks DocTree and matches against small made-up inputs. The document kMap is parsed into lines
 * whose patterns, folders and descriptions are compared; the file list kTracked then goes through
 * unnamed and stale, and what unnamed returns feeds suggestions. The two inputs disagree in
 * places, which gives each query something to report. Expected messages quote line numbers of
 * kMap, counted from "# A map" as 1, and one test indexes its lines by position, so a line added
 * to kMap can shift both.
 */
#include "tests/docs/doc_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace docs {
namespace {

// Prose and a shell block around a tree; the tree names files by each form there is.
constexpr const char* kMap = R"(# A map

Some prose naming `platform/` in passing.

```sh
scripts/run movewin      # a command, not a tree
```

```
platform/                  the PC
  graphics.h/.cpp            the library's calls
  terminal/                  the terminal
    cell_look.*, pen_writer.*   the looks of cells and the pen
  hershey_converter/main.cpp  a build tool
programs/<name>/main.cpp   each program's main
```
)";

// Takes the first line whose name is spelt so. An unknown name gives an empty list, so the
// comparison fails without stopping the test.
std::vector<std::string> patternsOfLine(const DocTree& tree, const std::string& name) {
  for (const DocTree::Line& line : tree.lines())
    if (line.name == name) return line.patterns;
  return {};
}

TEST(DocTree, PatternsStandForTheirPaths) {
  // The false cases mark the limits: "a/b.*" needs the dot straight after b, a folder does not
  // match what it holds, and neither <word> nor * reaches past a '/'. In "e2e/<p>/<p>_test.cpp"
  // the first <p> takes "browse", so the second accepts "browse" alone.
  const struct {
    const char *pattern, *path;
    bool matches;
  } cases[] = {
      {"a/b.*", "a/b.h", true},
      {"a/b.*", "a/b.cpp", true},
      {"a/b.*", "a/bc.h", false},
      {"a/b.*", "a/b/", false},
      {"a/", "a/", true},
      {"a/", "a/b", false},
      {"programs/<name>/main.cpp", "programs/movewin/main.cpp", true},
      {"programs/<name>/main.cpp", "programs/common/help/main.cpp", false},
      {"e2e/<p>/<p>_test.cpp", "e2e/browse/browse_test.cpp", true},
      {"e2e/<p>/<p>_test.cpp", "e2e/browse/flipview_test.cpp", false},
      {"corpus/<target>/*", "corpus/canvas/seed-1", true},
      {"corpus/<target>/*", "corpus/canvas/", false},
      {"corpus/<target>/*", "corpus/canvas/deeper/seed", false},
  };
  for (const auto& c : cases) EXPECT_EQ(matches(c.pattern, c.path), c.matches) << c.pattern << " ~ " << c.path;
}

TEST(DocTree, LinesOfATreeNameWhatTheirFoldersHold) {
  std::vector<std::string> errors;
  const DocTree tree = DocTree::parse(kMap, errors);
  // The text after << is built only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // A wrong count stops the test here, since the checks below index lines up to 5.
  ASSERT_EQ(tree.lines().size(), 6u) << "the shell block and the prose are no tree";
  EXPECT_EQ(patternsOfLine(tree, "graphics.h/.cpp"),
            (std::vector<std::string>{"platform/graphics.h", "platform/graphics.cpp"}));
  EXPECT_EQ(patternsOfLine(tree, "cell_look.*, pen_writer.*"),
            (std::vector<std::string>{"platform/terminal/cell_look.*", "platform/terminal/pen_writer.*"}));
  EXPECT_EQ(tree.lines()[4].passes, std::vector<std::string>{"platform/hershey_converter/"});
  EXPECT_EQ(tree.lines()[3].description, "the looks of cells and the pen");
  EXPECT_EQ(tree.lines()[5].patterns, std::vector<std::string>{"programs/<name>/main.cpp"});
}

const std::vector<std::string> kTracked = withFolders({
    "platform/CMakeLists.txt",
    "platform/graphics.cpp",
    "platform/graphics.h",
    "platform/hershey_converter/main.cpp",
    "platform/terminal/cell_look.cpp",
    "platform/terminal/cell_look.h",
    "platform/terminal/new_part.cpp",
    "platform/terminal/new_part.h",
    "programs/common/help/CMakeLists.txt",
    "programs/movewin/CMakeLists.txt",
    "programs/movewin/main.cpp",
    "tools/extra.sh",
});

// New files, a folder with nothing but its CMakeLists.txt and a new top-level folder
// have no line; a folder's CMakeLists.txt goes with the folder.
TEST(DocTree, PathsWithoutALineAndLinesWithoutAPath) {
  std::vector<std::string> errors;
  const DocTree tree = DocTree::parse(kMap, errors);
  // programs/common/ is not listed because "programs/<name>/main.cpp" passes through it; help/
  // lies deeper and has no line.
  EXPECT_EQ(tree.unnamed(kTracked),
            (std::vector<std::string>{"platform/terminal/new_part.cpp", "platform/terminal/new_part.h",
                                      "programs/common/help/", "programs/common/help/CMakeLists.txt", "tools/",
                                      "tools/extra.sh"}));
  EXPECT_EQ(tree.stale(kTracked), std::vector<std::string>{"line 13: `cell_look.*, pen_writer.*` names "
                                                           "platform/terminal/pen_writer.*, which is not there"});
}

// Each line to add as it would stand in its place: indented and aligned as the lines
// beside it, a pair of files of one name as one line.
TEST(DocTree, SuggestsTheLinesToAddAndWhere) {
  std::vector<std::string> errors;
  const DocTree tree = DocTree::parse(kMap, errors);
  // The description of new_part.* starts at column 32, as on the cell_look.* line: 4 of indent, 25
  // of names, 3 blanks.
  EXPECT_EQ(tree.suggestions(tree.unnamed(kTracked)),
            "at the top of a tree:\n"
            "programs/common/help/  <what it holds>\n"
            "tools/extra.sh  <what it holds>\n"
            "under line 12 (`terminal/`):\n"
            "    new_part.*                  <what it holds>\n");
}

TEST(DocTree, TellsWhatIsWrongWithALine) {
  const struct {
    const char* tree;
    const char* error;
  } cases[] = {
      {"```\nplatform/  the PC\n  cell_look.cpp the look of a cell\n```\n",
       "line 3: `cell_look.cpp the look of a cell` is not a name: set the name and its description apart by two "
       "spaces, several names by \", \""},
      {"```\nmain.cpp  a program\n  parts.cpp  its parts\n```\n",
       "line 3: `parts.cpp` is indented under line 2, which names no one folder"},
      {"```\na/, b/  two folders\n  c.cpp  in which?\n```\n",
       "line 3: `c.cpp` is indented under line 2, which names no one folder"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    DocTree::parse(c.tree, errors);
    EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.tree;
  }
}

}  // namespace
}  // namespace docs
