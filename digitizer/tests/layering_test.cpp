// Pictorel's rooms stand one above another: a file may include its own room and the rooms
// below it, never a room above it, nor ui/ (the only home of Qt). Views and sending stand side
// by side, so neither includes the other.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = VELINOR_SOURCE_DIR;

// The file a line includes, from the source tree's root, as the compiler finds it: a name in
// quotes first beside the including file (`file`, from the root), then from the root; a name
// in angle brackets from the root. Nothing for a line that includes nothing, and for a name
// found in neither place (a system header). Spaces may stand around the '#' and after it.
std::optional<fs::path> IncludedFile(const std::string& line, const fs::path& file) {
  static const std::regex directive(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re");
  std::smatch match;
  if (!std::regex_search(line, match, directive)) return std::nullopt;
  const bool quoted = match[1].matched;
  const fs::path name = quoted ? match[1].str() : match[2].str();
  if (quoted) {
    const fs::path beside = (file.parent_path() / name).lexically_normal();
    if (fs::is_regular_file(kSourceRoot / beside)) return beside;
  }
  const fs::path fromRoot = name.lexically_normal();
  if (fs::is_regular_file(kSourceRoot / fromRoot)) return fromRoot;
  return std::nullopt;
}

// The include forms the compiler takes are all read, with the names they reach.
TEST(DigitizerLayering, IncludesAreReadInEveryFormTheCompilerTakes) {
  const fs::path from = "digitizer/views/stitch_view_model.cpp";
  const fs::path model = "digitizer/views/stitch_view_model.h";
  const fs::path record = "digitizer/record/stitch_design.h";
  ASSERT_TRUE(fs::is_regular_file(kSourceRoot / model));
  ASSERT_TRUE(fs::is_regular_file(kSourceRoot / record));
  EXPECT_EQ(IncludedFile("#include \"digitizer/record/stitch_design.h\"", from), record);
  EXPECT_EQ(IncludedFile("#include \"../record/stitch_design.h\"", from), record);
  EXPECT_EQ(IncludedFile("#include \"stitch_view_model.h\"", from), model);
  EXPECT_EQ(IncludedFile("#include <digitizer/record/stitch_design.h>", from), record);
  EXPECT_EQ(IncludedFile("#  include   \"../record/stitch_design.h\"", from), record);
  EXPECT_EQ(IncludedFile("  #include<digitizer/record/stitch_design.h>  // why", from), record);
  EXPECT_EQ(IncludedFile("#include \"./../views/../record/stitch_design.h\"", from), record);
  EXPECT_EQ(IncludedFile("#include <vector>", from), std::nullopt);
  EXPECT_EQ(IncludedFile("// #include \"digitizer/record/stitch_design.h\"", from), std::nullopt);
  EXPECT_EQ(IncludedFile("#pragma once", from), std::nullopt);
}

// Lowest first; "" is digitizer/ itself: the frame's rules, the command groups and their tests.
const std::map<std::string, int> kLevels = {
    {"pictures", 0}, {"regions", 1}, {"record", 2}, {"stitching", 3}, {"document", 4},
    {"views", 5},    {"sending", 5}, {"", 6},       {"ui", 7},
};

// The room of a path under digitizer/. main.cpp starts the program and stands with its windows.
std::string RoomOf(const fs::path& path) {
  if (path == "main.cpp") return "ui";
  const std::string first = path.begin()->string();
  return std::next(path.begin()) == path.end() || first == "tests" ? "" : first;
}

std::string Shown(const std::string& room) { return "digitizer/" + (room.empty() ? "" : room + "/"); }

TEST(DigitizerLayering, RoomsIncludeOnlyRoomsBelowThem) {
  const fs::path root = kSourceRoot / "digitizer";
  std::set<std::pair<std::string, std::string>> arrows;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    const fs::path file = entry.path().lexically_relative(root);
    const std::string from = RoomOf(file);
    ASSERT_TRUE(kLevels.contains(from)) << "digitizer/" << file.string() << " lies in no room";
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      const std::optional<fs::path> reached = IncludedFile(line, "digitizer" / file);
      if (!reached || *reached->begin() != "digitizer") continue;
      const std::string included = reached->lexically_relative("digitizer").string();
      const std::string to = RoomOf(included);
      if (to == from) continue;
      ASSERT_TRUE(kLevels.contains(to)) << "digitizer/" << file.string() << " includes \"digitizer/" << included
                                        << "\", which lies in no room";
      arrows.insert({from, to});
      EXPECT_LT(kLevels.at(to), kLevels.at(from))
          << "digitizer/" << file.string() << " includes \"digitizer/" << included << "\": " << Shown(to)
          << " is not below " << Shown(from);
    }
  }
  for (const auto& [from, to] : arrows) {
    EXPECT_FALSE(from < to && arrows.contains({to, from})) << Shown(from) << " and " << Shown(to)
                                                           << " include each other";
  }
}



}  // namespace

namespace {

// The house's top folders stand one above another in the same way: platform/ at the bottom,
// then design/, the link libraries and Seamlib, the link panel, what the layout programs
// share, the shared test support, the three programs (which never include one another), and
// the tools, benchmarks and fuzz harnesses over everything. A file may include its own top
// folder and folders below it. Plain code never includes a ui/ folder, where Qt lives; tests
// may also include the shared test support. The one arrow upwards: design/ui calls the
// panel's exports for its machine-version dialog.
const std::map<std::string, int> kTopLevels = {
    {"platform", 0},   {"design", 1},     {"link", 2},      {"stitchgen", 2}, {"link/panel", 3},
    {"layoutcore", 4}, {"testing", 5},    {"editor", 6},    {"hooplayout", 6}, {"digitizer", 6},
    {"tools", 7},      {"bench", 8},      {"fuzz", 9},
};

// The layer of a path from the source root: its top folder, or link/panel for the panel.
std::string LayerOf(const fs::path& path) {
  auto part = path.begin();
  const std::string top = part->string();
  if (top == "link" && ++part != path.end() && *part == "panel") return "link/panel";
  return top;
}

bool InUi(const fs::path& path) {
  for (const auto& part : path) {
    if (part == "ui") return true;
  }
  return false;
}

bool InTests(const fs::path& path) {
  for (const auto& part : path) {
    if (part == "tests") return true;
  }
  return false;
}

TEST(HouseLayering, TopFoldersIncludeOnlyFoldersBelowThem) {
  for (const auto& [top, level] : kTopLevels) {
    if (top == "link/panel") continue;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / top)) {
      const auto extension = entry.path().extension();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      const fs::path file = entry.path().lexically_relative(kSourceRoot);
      const std::string from = LayerOf(file);
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        const std::optional<fs::path> reached = IncludedFile(line, file);
        if (!reached) continue;
        const fs::path& to_path = *reached;
        const std::string included = to_path.generic_string();
        const std::string to = LayerOf(to_path);
        if (!kTopLevels.contains(to)) continue;  // a file outside the top folders
        const bool qtFree = !InUi(file) && file.filename() != "main.cpp";
        EXPECT_FALSE(qtFree && InUi(to_path)) << file.string() << " includes \"" << included
                                              << "\": plain code never includes a ui/ folder";
        if (to == from) continue;
        if (to == "testing" && InTests(file)) continue;
        if (from == "design" && InUi(file) && to == "link/panel") continue;
        EXPECT_LT(kTopLevels.at(to), kTopLevels.at(from))
            << file.string() << " includes \"" << included << "\": " << to << "/ is not below " << from << "/";
      }
    }
  }
}

}  // namespace
