#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace docs {

// The file trees of a Markdown document. Every fenced block without a language is a
// tree: one line per file or folder, its name, two spaces or more, what it holds. A
// line indented under a folder's line names something in that folder. A name is a path
// ("terminal/", "hershey_converter/main.cpp"), "name.*" for the files of that name,
// "name.h/.cpp" for the pair, or several of these set apart by ", ". In a name, <word>
// stands for any one name (the same each time it comes in the line) and * for any part
// of one. A line names what it spells and the folders on its way there; a folder's
// CMakeLists.txt goes with the folder.
class DocTree {
 public:
  struct Line {
    int number = 0;  // in the document, from 1
    int indent = 0;
    int descriptionColumn = 0;  // 0 without a description
    std::string name;           // as written
    std::string description;
    std::vector<std::string> patterns;  // what it names, from the tree's root ("a/b.*", "a/<x>/")
    std::vector<std::string> passes;    // the folders on the way to them
    std::string folder;                 // the one folder it names, when lines may go under it
    int parent = -1;                    // the index of the folder line it is under
  };

  // The trees of markdown; each problem of form (a name run into its description, a
  // line under a file) is one message in errors.
  static DocTree parse(std::string_view markdown, std::vector<std::string>& errors);

  const std::vector<Line>& lines() const { return lines_; }

  // The paths (files, and folders ending in '/') that no line names, in their order.
  std::vector<std::string> unnamed(const std::vector<std::string>& paths) const;
  // One message per name of a line that matches none of paths.
  std::vector<std::string> stale(const std::vector<std::string>& paths) const;
  // Where to add which lines, so that the unnamed paths have one: the first line that
  // lines may go under, each line to add with a placeholder for what it holds.
  std::string suggestions(const std::vector<std::string>& unnamedPaths) const;

 private:
  bool names(const std::string& path) const;
  const Line* deepestFolderLineAbove(const std::string& path) const;
  std::vector<const Line*> linesUnder(const Line& folder) const;
  std::string lineToAdd(const Line* above, const std::string& path) const;

  std::vector<Line> lines_;
};

// The files given and every folder they lie in ("a/b/c" gives "a/" and "a/b/"), sorted.
std::vector<std::string> withFolders(const std::vector<std::string>& files);
// True when path is what pattern spells: <word> for any one name (the same each time),
// * for any part of a name.
bool matches(std::string_view pattern, std::string_view path);

}  // namespace docs
