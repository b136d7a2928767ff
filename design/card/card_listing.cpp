#include "design/card/card_listing.h"

#include <algorithm>
#include <cstdint>

#include "design/card/card_names.h"
#include "design/card/card_writer.h"

namespace card {

namespace fs = std::filesystem;

namespace {

std::error_code NoSuchFile() { return std::make_error_code(std::errc::no_such_file_or_directory); }

}  // namespace

namespace {

const platform::MountedVolume* VolumeAt(const std::vector<platform::MountedVolume>& volumes, const fs::path& mountPoint) {
  for (const platform::MountedVolume& volume : volumes) {
    if (volume.mountPoint == mountPoint) return &volume;
  }
  return nullptr;
}

// Every card in one reader shows the same device and often the same device number; a volume
// that differs in either is another all the same.
bool SameVolume(const platform::MountedVolume& volume, const CardDrive& drive) {
  return !drive.device.empty() && volume.device == drive.device && volume.fileSystemId == drive.fileSystemId;
}

}  // namespace

void HeldCardFolder::Release() {
  volumes_ = nullptr;
  folder_ = {};
  root_ = {};
  card_.clear();
  fileSystem_ = {};
  readOnly_ = false;
}

CardState HeldCardFolder::Open(CardVolumes& volumes, const CardDrive& drive, int destination,
                               const CardListing* listing) {
  Release();
  // Opened first and checked after: a card swapped in between is told by the check, and what is
  // checked is what was opened.
  platform::FolderHandle root;
  platform::FileSystemIdentity on;
  const bool opened = !root.Open(drive.mountPoint) && !volumes.FileSystemOf(root.Descriptor(), on);
  const std::vector<platform::MountedVolume> mounted = volumes.List();
  const platform::MountedVolume* volume = VolumeAt(mounted, drive.mountPoint);
  if (!volume) return CardState::kGone;
  if (!SameVolume(*volume, drive)) return CardState::kOther;
  // Listed, yet what was opened is not on it: the card went in between.
  if (!opened || on.device != volume->fileSystemId) return CardState::kGone;
  std::string card = volumes.Identity(*volume);
  if (listing && (card != listing->card || on != listing->fileSystem)) return CardState::kOther;
  if (!root.IsAt(drive.mountPoint)) return CardState::kOther;
  const fs::path name = CardFolder(fs::path(), destination);
  platform::FolderHandle folder;
  if (!folder.OpenIn(root, name.empty() ? "." : name.string())) {
    platform::FileSystemIdentity folderOn;
    if (volumes.FileSystemOf(folder.Descriptor(), folderOn) || folderOn != on) return CardState::kOther;
  }
  volumes_ = &volumes;
  drive_ = drive;
  destination_ = destination;
  card_ = std::move(card);
  fileSystem_ = on;
  readOnly_ = volume->readOnly;
  root_ = std::move(root);
  folder_ = std::move(folder);
  return CardState::kListed;
}

CardState HeldCardFolder::Check() const {
  if (!volumes_) return CardState::kGone;
  const std::vector<platform::MountedVolume> mounted = volumes_->List();
  const platform::MountedVolume* volume = VolumeAt(mounted, drive_.mountPoint);
  if (!volume) return CardState::kGone;
  if (!SameVolume(*volume, drive_) || volumes_->Identity(*volume) != card_) return CardState::kOther;
  // Another card from the same device tells nothing else apart: only the folders held, and
  // what now stands at their paths, are not the card's.
  if (!Holds(root_.Descriptor()) || !root_.IsAt(drive_.mountPoint)) return CardState::kOther;
  if (folder_.IsOpen() &&
      (!Holds(folder_.Descriptor()) || !folder_.IsAt(CardFolder(drive_.mountPoint, destination_)))) {
    return CardState::kOther;
  }
  return CardState::kListed;
}

bool HeldCardFolder::Holds(int fd) const {
  platform::FileSystemIdentity identity;
  return volumes_ && !volumes_->FileSystemOf(fd, identity) && identity == fileSystem_;
}

std::error_code HeldCardFolder::MakeFolder() {
  if (folder_.IsOpen()) return {};
  if (!volumes_) return NoSuchFile();
  const std::string name = CardFolder(fs::path(), destination_).string();
  bool made = false;
  platform::FolderHandle folder;
  if (const std::error_code error = folder.OpenOrMake(root_, name, made)) return error;
  if (!Holds(folder.Descriptor())) {
    if (made) (void)root_.RemoveFolder(name);
    return NoSuchFile();  // what stands at the folder's name is not on the card held
  }
  folder_ = std::move(folder);
  return {};
}

std::vector<std::pair<std::string, platform::FileIdentity>> HeldCardFolder::Designs() const {
  std::vector<std::pair<std::string, platform::FileIdentity>> designs;
  std::vector<std::string> names;
  if (!folder_.IsOpen() || folder_.List(names)) return designs;
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    platform::FileIdentity identity;
    // The card's file system keeps no case apart: "ROSE.QNF" is a design as "rose.qnf" is.
    if (CardNameKey(fs::path(name).extension().string()) == ".qnf" && !folder_.FileIdentityOf(name, identity)) {
      designs.emplace_back(name, identity);
    }
  }
  return designs;
}

std::error_code HeldCardFolder::FileIdentityOf(const std::string& name, platform::FileIdentity& identity) const {
  identity = {};
  return folder_.IsOpen() ? folder_.FileIdentityOf(name, identity) : NoSuchFile();
}

std::error_code HeldCardFolder::ReadFileHead(const std::string& name, std::vector<uint8_t>& out,
                                             std::size_t maxBytes, platform::FileIdentity& identity) const {
  out.clear();
  identity = {};
  return folder_.IsOpen() ? folder_.ReadFileHead(name, out, maxBytes, identity) : NoSuchFile();
}

std::error_code HeldCardFolder::RemoveFile(const std::string& name) const {
  return folder_.IsOpen() ? folder_.RemoveFile(name) : NoSuchFile();
}

std::string CardIdentity(CardVolumes& volumes, const CardDrive& drive) {
  for (const platform::MountedVolume& volume : volumes.List()) {
    if (volume.mountPoint == drive.mountPoint) return volumes.Identity(volume);
  }
  return {};
}

CardListing ListCardFolder(CardVolumes& volumes, const CardDrive& drive, int destination) {
  HeldCardFolder folder;
  if (folder.Open(volumes, drive, destination) == CardState::kListed) return ListHeldCard(folder, drive, destination);
  // Nothing listed, but the card there named: the next look tells whether it is still that one.
  CardListing listing;
  listing.card = CardIdentity(volumes, drive);
  return listing;
}

CardListing ListHeldCard(const HeldCardFolder& folder, const CardDrive& drive, int destination) {
  CardListing listing;
  listing.card = folder.Card();
  listing.fileSystem = folder.FileSystem();
  // A write of an earlier run cut short (the card pulled half way) left its temporary, as
  // large as the design, hidden in the folder.
  if (!folder.ReadOnly()) folder.Folder().RemoveLeftoverTemporaries();
  const fs::path shown = CardFolder(drive.mountPoint, destination);
  for (auto& [name, identity] : folder.Designs()) listing.designs.push_back({shown / name, identity});
  return listing;
}

bool StillAsListed(const HeldCardFolder& folder, const CardListing& listing, const std::string& name) {
  platform::FileIdentity now;
  if (const std::error_code error = folder.FileIdentityOf(name, now)) return platform::IsNotFound(error);
  const auto listed = std::find_if(listing.designs.begin(), listing.designs.end(),
                                   [&](const ListedCardDesign& d) { return d.Name() == name; });
  return listed != listing.designs.end() && listed->identity == now;
}

}  // namespace card
