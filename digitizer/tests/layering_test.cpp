// Pictorel's rooms stand one above another: a file may include its own room and the rooms
// below it, never a room above it, nor ui/ (the only home of Qt). Views and sending stand side
// by side, so neither includes the other.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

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
  const fs::path root = fs::path(VELINOR_SOURCE_DIR) / "digitizer";
  const std::string prefix = "#include \"digitizer/";
  std::set<std::pair<std::string, std::string>> arrows;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    const fs::path file = entry.path().lexically_relative(root);
    const std::string from = RoomOf(file);
    ASSERT_TRUE(kLevels.contains(from)) << "digitizer/" << file.string() << " lies in no room";
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (!line.starts_with(prefix)) continue;
      const std::string included = line.substr(prefix.size(), line.find('"', prefix.size()) - prefix.size());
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


// The project headers a file includes, as paths from the source root: written from the root
// ("design/x.h"), relative to the including file ("../x.h", "x.h"), in quotes or in angle
// brackets, with any spacing around the '#' and the word.
std::vector<std::string> ProjectIncludes(const fs::path& file, const fs::path& root) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<std::string> includes;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (!std::regex_search(line, match, kInclude)) continue;
    const fs::path written(match[1].str());
    const fs::path beside = (file.parent_path() / written).lexically_normal();
    const bool relative = written.begin()->string() == ".." || written.begin()->string() == "." ||
                          (!fs::exists(root / written) && fs::exists(beside));
    includes.push_back(relative ? beside.lexically_relative(root).generic_string() : written.generic_string());
  }
  return includes;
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
  const fs::path root = fs::path(VELINOR_SOURCE_DIR);
  for (const auto& [top, level] : kTopLevels) {
    if (top == "link/panel") continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const auto extension = entry.path().extension();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      const fs::path file = entry.path().lexically_relative(root);
      const std::string from = LayerOf(file);
      for (const std::string& included : ProjectIncludes(entry.path(), root)) {
        const fs::path to_path(included);
        const std::string to = LayerOf(to_path);
        if (!kTopLevels.contains(to)) continue;  // a system or third-party header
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
