/*
 * Reads the file trees drawn in a markdown text and compares them with a list of paths in both
 * directions. Parsing turns each tree line into full path patterns, using the indentation to find
 * the folder it belongs to; the matcher then tells which paths no line names and which patterns
 * fit no path. For unnamed paths it also composes the lines to add, laid out like their
 * neighbours. Folders are spelt with a trailing '/' throughout, and that slash is what tells them
 * from files. Lines refer to their parents by index, so their order must not change after parsing.
 */
#include "tests/docs/doc_tree.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

namespace docs {
namespace {

using Bindings = std::map<std::string, std::string, std::less<>>;

constexpr std::string_view kFolderTargets = "CMakeLists.txt";
constexpr std::string_view kPlaceholderText = "<what it holds>";

// How much of path a placeholder or * may stand for: a name, up to the next '/'.
size_t nameLength(std::string_view path) { return std::min(path.find('/'), path.size()); }

// Matches by recursion, trying longer and longer stretches for a * or a placeholder. A
// placeholder's word keeps its text for the rest of the pattern: "<name>/<name>.cpp" fits
// "grid/grid.cpp", where <name> becomes "grid", but not "grid/cell.cpp".
bool matchFrom(std::string_view pattern, std::string_view path, Bindings& bound) {
  if (pattern.empty()) return path.empty();
  if (pattern[0] == '*') {
    // Starting at 1 means that * stands for at least one character. At the end of the path, or at
    // a '/', the loop doesn't run and the match fails.
    for (size_t n = 1; n <= nameLength(path); ++n)
      if (matchFrom(pattern.substr(1), path.substr(n), bound)) return true;
    return false;
  }
  // A '<' with no '>' after it is treated as an ordinary character further down.
  if (const size_t close = pattern.find('>'); pattern[0] == '<' && close != std::string_view::npos) {
    const std::string word(pattern.substr(1, close - 1));
    const std::string_view rest = pattern.substr(close + 1);
    if (const auto it = bound.find(word); it != bound.end())
      return path.starts_with(it->second) && matchFrom(rest, path.substr(it->second.size()), bound);
    for (size_t n = 1; n <= nameLength(path); ++n) {
      bound[word] = std::string(path.substr(0, n));
      if (matchFrom(rest, path.substr(n), bound)) return true;
    }
    // No length worked, so the word is unbound again; otherwise an earlier * trying its next
    // length would find it still bound.
    bound.erase(word);
    return false;
  }
  return !path.empty() && path[0] == pattern[0] && matchFrom(pattern.substr(1), path.substr(1), bound);
}

// The cast is needed because isalnum is undefined for negative char values. Spaces and commas are
// not accepted, which is how prose in place of a name gets noticed.
bool isPathCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("._-/<>*+@", c) != nullptr;
}

bool isName(std::string_view item) { return !item.empty() && std::all_of(item.begin(), item.end(), isPathCharacter); }

// Gives at least one part, and an empty last one if the text ends in the separator. The separator
// must not be empty, or the loop would not advance. The parts are views, so the text has to
// outlive them.
std::vector<std::string_view> splitOn(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  for (size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + separator.size()))
    parts.push_back(text.substr(0, at));
  parts.push_back(text);
  return parts;
}

// "framebuffer.h/.cpp" names framebuffer.h and framebuffer.cpp; any other item itself.
std::vector<std::string> expanded(std::string_view item) {
  const size_t slash = item.rfind('/');
  if (slash != std::string_view::npos && slash + 1 < item.size() && item[slash + 1] == '.') {
    const std::string_view first = item.substr(0, slash);
    const size_t dot = first.rfind('.');
    const size_t folderEnd = first.rfind('/');
    if (dot != std::string_view::npos && (folderEnd == std::string_view::npos || dot > folderEnd))
      return {std::string(first), std::string(first.substr(0, dot)) + std::string(item.substr(slash + 1))};
  }
  return {std::string(item)};
}

// The folders a name passes through below its parent: "a/b/c.h" passes "a/" and "a/b/".
std::vector<std::string> foldersOnTheWay(const std::string& parent, std::string_view name) {
  std::vector<std::string> folders;
  // A slash at the very end is left out: it belongs to the folder being named, not to one passed
  // on the way.
  for (size_t at = name.find('/'); at != std::string_view::npos && at + 1 < name.size(); at = name.find('/', at + 1))
    folders.push_back(parent + std::string(name.substr(0, at + 1)));
  return folders;
}

// The folders path lies in, the deepest first.
std::vector<std::string> foldersAbove(const std::string& path) {
  std::vector<std::string> folders;
  // The search starts before the last character, so a folder's own trailing slash is skipped:
  // "a/b/" gives "a/", and "a/b/c.h" gives "a/b/" and "a/". The check for at > 0 keeps at - 1 from
  // wrapping round on a leading slash.
  for (size_t at = path.size() > 1 ? path.rfind('/', path.size() - 2) : std::string::npos; at != std::string::npos;
       at = at > 0 ? path.rfind('/', at - 1) : std::string::npos)
    folders.push_back(path.substr(0, at + 1));
  return folders;
}

// For a name without a slash, npos + 1 wraps to 0 and the result is empty.
std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// The slash in front makes the whole file name count, so a longer name that merely ends the same
// way doesn't match.
bool isFolderTargets(const std::string& path) {
  return path == kFolderTargets || path.ends_with("/" + std::string(kFolderTargets));
}

// The name of a file up to its first dot ("a/cell_look" for "a/cell_look.h").
std::string stemOf(const std::string& path) {
  const std::string file = path.substr(path.rfind('/') + 1);
  // Searching from position 1 keeps a leading dot in the stem: ".gitignore" stays whole instead of
  // becoming empty.
  return folderOf(path) + file.substr(0, file.find('.', 1));
}

// What the lines to add for the unnamed paths would name, sorted: each file, a pair of
// files of one name as name.*; then each folder that no such line passes (a folder's
// CMakeLists.txt goes with the folder).
std::vector<std::string> pathsToAdd(const std::vector<std::string>& unnamedPaths) {
  // A set, because both files of a pair add the same name.* entry.
  std::set<std::string> toAdd;
  std::set<std::string> covered;  // the folders the lines to add name
  const auto add = [&](const std::string& path) {
    toAdd.insert(path);
    for (const std::string& folder : foldersAbove(path)) covered.insert(folder);
    // foldersAbove leaves out the path itself, so a folder being added has to be marked
    // separately.
    if (path.ends_with('/')) covered.insert(path);
  };
  for (const std::string& path : unnamedPaths) {
    if (path.ends_with('/') || isFolderTargets(path)) continue;
    const auto sameStem = std::count_if(unnamedPaths.begin(), unnamedPaths.end(), [&](const std::string& other) {
      return !other.ends_with('/') && stemOf(other) == stemOf(path);
    });
    add(sameStem > 1 ? stemOf(path) + ".*" : path);
  }
  for (const std::string& folder : unnamedPaths) {
    // A folder waits while a deeper unnamed one is uncovered, since the deeper line will cover it
    // as well. With "a/" and "a/b/" unnamed and no files in them, just "a/b/" is added.
    const bool deeperOneLeft = std::any_of(unnamedPaths.begin(), unnamedPaths.end(), [&](const std::string& other) {
      return other.ends_with('/') && other.size() > folder.size() && other.starts_with(folder) && !covered.count(other);
    });
    if (folder.ends_with('/') && !covered.count(folder) && !deeperOneLeft) add(folder);
  }
  return {toAdd.begin(), toAdd.end()};
}

// Where parsing stands within one fenced block. The open folders are kept as indexes because the
// vector of lines grows and may move its elements.
struct BlockState {
  size_t firstLine = 0;      // the index of the block's first line
  std::vector<size_t> open;  // the folder lines enclosing the next line
};

std::string quoted(const DocTree::Line& line) { return "`" + line.name + "`"; }

// The line's name and description from its text, or a message on what is wrong.
std::string readNameAndDescription(std::string_view text, DocTree::Line& line) {
  // The text must not be blank, or there would be no first character to find; parse filters such
  // lines out.
  line.indent = static_cast<int>(text.find_first_not_of(' '));
  const std::string_view rest = text.substr(static_cast<size_t>(line.indent));
  // Two spaces end the name, and a single one stays part of it. In "  a.h, b.h  two files" the
  // indent is 2, the gap is at 8 and the description starts at 10 in the rest, so its column is
  // 12.
  const size_t gap = rest.find("  ");
  line.name = std::string(rest.substr(0, gap));
  while (!line.name.empty() && line.name.back() == ' ') line.name.pop_back();
  if (gap != std::string_view::npos) {
    const size_t start = rest.find_first_not_of(' ', gap);
    if (start != std::string_view::npos) {
      line.descriptionColumn = line.indent + static_cast<int>(start);
      line.description = std::string(rest.substr(start));
    }
  }
  for (const std::string_view item : splitOn(line.name, ", "))
    if (!isName(item))
      return "line " + std::to_string(line.number) + ": " + quoted(line) +
             " is not a name: set the name and its description apart by two spaces, several names by \", \"";
  return {};
}

// Adds one tree line with its full patterns, or records an error and leaves the line out. The
// folder stack is first cut back to the lines indented less than this one.
void addLine(std::vector<DocTree::Line>& lines, BlockState& block, int number, std::string_view text,
             std::vector<std::string>& errors) {
  DocTree::Line line;
  line.number = number;
  if (std::string problem = readNameAndDescription(text, line); !problem.empty()) {
    errors.push_back(problem);
    return;
  }
  while (!block.open.empty() && lines[block.open.back()].indent >= line.indent) block.open.pop_back();
  // A deeper indent needs a single folder just above it, as the parent path would otherwise be
  // unclear. The size check keeps the previous block's last line out of this.
  if (lines.size() > block.firstLine && lines.back().indent < line.indent && lines.back().folder.empty()) {
    errors.push_back("line " + std::to_string(number) + ": " + quoted(line) + " is indented under line " +
                     std::to_string(lines.back().number) + ", which names no one folder");
    return;
  }
  // The parent's folder is already a full path, so joining once is enough: "core/" under "src/"
  // becomes "src/core/", and "grid.h" under that "src/core/grid.h".
  const std::string parent = block.open.empty() ? "" : lines[block.open.back()].folder;
  for (const std::string_view item : splitOn(line.name, ", ")) {
    for (const std::string& name : expanded(item)) line.patterns.push_back(parent + name);
    for (const std::string& folder : foldersOnTheWay(parent, item)) line.passes.push_back(folder);
  }
  // A line naming several folders, such as "a/, b/", gets no folder of its own and so can't have
  // lines under it.
  if (line.patterns.size() == 1 && line.patterns[0].ends_with('/')) line.folder = line.patterns[0];
  if (!block.open.empty()) line.parent = static_cast<int>(block.open.back());
  lines.push_back(line);
  if (!line.folder.empty()) block.open.push_back(lines.size() - 1);
}

// Counting '\r' as blank lets text with Windows line ends work, both for empty lines and for bare
// fences.
bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace

// Starts with no bindings, so a placeholder's text holds within one pattern and one path.
bool matches(std::string_view pattern, std::string_view path) {
  Bindings bound;
  return matchFrom(pattern, path, bound);
}

// Adds the folders that the files lie in: "a/b.h" yields "a/" and "a/b.h". The set removes repeats
// and sorts the result.
std::vector<std::string> withFolders(const std::vector<std::string>& files) {
  std::set<std::string> all(files.begin(), files.end());
  for (const std::string& file : files)
    for (const std::string& folder : foldersAbove(file)) all.insert(folder);
  return {all.begin(), all.end()};
}

DocTree DocTree::parse(std::string_view markdown, std::vector<std::string>& errors) {
  DocTree tree;
  bool inBlock = false;
  bool inTree = false;
  BlockState block;
  int number = 0;
  for (const std::string_view text : splitOn(markdown, "\n")) {
    ++number;
    if (text.starts_with("```")) {
      // Just a fence with nothing after it opens a tree; a block marked with a language is passed
      // over. This must be worked out before inBlock flips, as a closing fence looks the same as
      // an opening one.
      inTree = !inBlock && isBlank(text.substr(3));
      inBlock = !inBlock;
      // Forgets the open folders, so the next block starts again at the top level.
      block = {tree.lines_.size(), {}};
      continue;
    }
    if (inTree && !isBlank(text)) addLine(tree.lines_, block, number, text, errors);
  }
  return tree;
}

// A path counts as named if it fits a line's pattern or is a folder that a line's name passes
// through.
bool DocTree::names(const std::string& path) const {
  for (const Line& line : lines_)
    for (const auto* list : {&line.patterns, &line.passes})
      for (const std::string& pattern : *list)
        if (matches(pattern, path)) return true;
  // A folder's CMakeLists.txt counts as named when its folder is. The one at the root has no such
  // folder and needs its own line. The recursion goes one step deep, because the folder's path
  // ends in '/'.
  if (isFolderTargets(path) && path != kFolderTargets) return names(folderOf(path));
  return false;
}

std::vector<std::string> DocTree::unnamed(const std::vector<std::string>& paths) const {
  std::vector<std::string> out;
  for (const std::string& path : paths)
    if (!names(path)) out.push_back(path);
  return out;
}

// Checks patterns one by one, so a line with several names reports just the missing ones. A
// pattern with a placeholder is satisfied by a single fitting path.
std::vector<std::string> DocTree::stale(const std::vector<std::string>& paths) const {
  std::vector<std::string> out;
  for (const Line& line : lines_)
    for (const std::string& pattern : line.patterns)
      if (std::none_of(paths.begin(), paths.end(), [&](const std::string& path) { return matches(pattern, path); }))
        out.push_back("line " + std::to_string(line.number) + ": " + quoted(line) + " names " + pattern +
                      ", which is not there");
  return out;
}

// Only a folder spelt out: lines under one with a placeholder would name a path in each
// folder it stands for.
const DocTree::Line* DocTree::deepestFolderLineAbove(const std::string& path) const {
  // foldersAbove gives the deepest folder first, so the first line found is the nearest one.
  for (const std::string& folder : foldersAbove(path))
    for (const Line& line : lines_)
      if (line.folder == folder) return &line;
  return nullptr;
}

// Collects the direct children alone. The comparison is by address, so folder must be an element
// of this tree's lines; a copy would have no lines under it.
std::vector<const DocTree::Line*> DocTree::linesUnder(const Line& folder) const {
  std::vector<const Line*> under;
  for (const Line& line : lines_)
    if (line.parent >= 0 && &lines_[static_cast<size_t>(line.parent)] == &folder) under.push_back(&line);
  return under;
}

// Indented as the lines under above are, the description where the nearest of theirs
// starts (a long list of names pushes its own further out).
std::string DocTree::lineToAdd(const Line* above, const std::string& path) const {
  if (!above) return path + "  " + std::string(kPlaceholderText);
  // Used if the folder has no lines yet: both the indent and the description column move two to
  // the right of the folder's own.
  size_t indent = static_cast<size_t>(above->indent) + 2;
  int column = above->descriptionColumn + 2;
  if (const std::vector<const Line*> under = linesUnder(*above); !under.empty()) {
    indent = static_cast<size_t>(under.front()->indent);
    // Zero means no description found yet; the loop then keeps the smallest column among the lines
    // that have one.
    column = 0;
    for (const Line* line : under)
      if (line->descriptionColumn > 0 && (column == 0 || line->descriptionColumn < column))
        column = line->descriptionColumn;
  }
  // The line above is one of the path's own folders, so cutting off that folder's length leaves
  // the name relative to it.
  std::string text = std::string(indent, ' ') + path.substr(above->folder.size());
  // At least two spaces follow the name, as the parser needs them. With 12 characters so far,
  // column 30 pads to 30, but column 10 pads to 14.
  text.resize(std::max(static_cast<size_t>(column), text.size() + 2), ' ');
  return text + std::string(kPlaceholderText);
}

std::string DocTree::suggestions(const std::vector<std::string>& unnamedPaths) const {
  // The map's order puts the top-level group first and the others in the order of their lines.
  std::map<int, std::string> byPlace;  // by the line to add them under; 0: no such line
  for (const std::string& path : pathsToAdd(unnamedPaths)) {
    const Line* above = deepestFolderLineAbove(path);
    // An entry that is still empty gets its heading once; further paths for the same place go
    // below it.
    std::string& lines = byPlace[above ? above->number : 0];
    if (lines.empty())
      lines = above ? "under line " + std::to_string(above->number) + " (" + quoted(*above) + "):\n"
                    : "at the top of a tree:\n";
    lines += lineToAdd(above, path) + "\n";
  }
  std::string out;
  for (const auto& [place, lines] : byPlace) out += lines;
  return out;
}

}  // namespace docs
