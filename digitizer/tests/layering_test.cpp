// Pictorel's rooms stand one above another: a file may include its own room and the rooms
// below it, never a room above it, nor ui/ (the only home of Qt). Views and sending stand side
// by side, so neither includes the other.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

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

}  // namespace
