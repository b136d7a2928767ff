#include "platform/recent_file_list.h"

#include <algorithm>
#include <filesystem>

#include "platform/profile.h"

namespace platform {

namespace {

constexpr char kSection[] = "Recent File List";

std::string Key(int i) { return "File" + std::to_string(i + 1); }

// The path as the list keeps it: absolute and without "." or ".." steps. A path given relative
// to the folder the program was started in (a command line's) would name another file, or
// none, once the program starts in another folder, and would stand beside the same file's
// full path. Empty when there is no current folder to resolve it against.
std::string Listed(const std::string& path) {
  if (path.empty()) return {};
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return {};
  return absolute.lexically_normal().string();
}

}  // namespace

RecentFileList::RecentFileList(std::string program, int size)
    : program_(std::move(program)), size_(std::max(size, 0)) {}

void RecentFileList::Load() {
  const Profile profile(program_);
  paths_.clear();
  for (int i = 0; i < size_; ++i) {
    const std::string stored = profile.GetString(kSection, Key(i));
    // An entry stored relative cannot tell which folder it was relative to.
    if (!std::filesystem::path(stored).is_absolute()) continue;
    const std::string path = Listed(stored);
    if (std::find(paths_.begin(), paths_.end(), path) == paths_.end()) {
      paths_.push_back(path);
    }
  }
}

void RecentFileList::Add(const std::string& given) {
  // A copy first: the path may be an element of the list itself (a file opened from the
  // menu), which erasing would free before it is inserted again.
  const std::string path = Listed(given);
  if (path.empty() || size_ == 0) return;
  std::erase(paths_, path);
  paths_.insert(paths_.begin(), path);
  if (static_cast<int>(paths_.size()) > size_) paths_.resize(size_);
  Save();
}

void RecentFileList::Remove(const std::string& given) {
  const std::string path = Listed(given);  // given may be an element of the list, as in Add
  std::erase(paths_, path);
  Save();
}

void RecentFileList::Save() {
  Profile profile(program_);
  for (int i = 0; i < size_; ++i) {
    profile.WriteString(kSection, Key(i), i < static_cast<int>(paths_.size()) ? paths_[i] : "");
  }
}

}  // namespace platform
