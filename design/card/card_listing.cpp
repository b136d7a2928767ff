#include "design/card/card_listing.h"

#include <algorithm>
#include <cstdint>

#include "design/card/card_names.h"
#include "design/card/card_writer.h"

namespace card {

namespace fs = std::filesystem;

namespace {

std::error_code NotTheCard() { return std::make_error_code(std::errc::no_such_device); }
std::error_code NoSuchFile() { return std::make_error_code(std::errc::no_such_file_or_directory); }

}  // namespace

CardState CheckListedCard(CardVolumes& volumes, const CardDrive& drive, const CardListing& listing) {
  for (const platform::MountedVolume& volume : volumes.List()) {
    if (volume.mountPoint != drive.mountPoint) continue;
    const bool same = volume.device == drive.device && volume.fileSystemId == drive.fileSystemId &&
                      volumes.Identity(volume) == listing.card;
    return same ? CardState::kListed : CardState::kOther;
  }
  return CardState::kGone;
}

std::error_code HeldCardFolder::Open(CardVolumes& volumes, const CardDrive& drive, int destination) {
  folder_ = {};
  // A write-protected card still lists and reads.
  if (const std::error_code error = CheckCardDrive(volumes, drive);
      error && error != std::errc::read_only_file_system) {
    return NotTheCard();
  }
  platform::FolderHandle root;
  platform::FileSystemIdentity card;
  if (root.Open(drive.mountPoint) || volumes.FileSystemOf(root.Descriptor(), card) ||
      card.device != drive.fileSystemId) {
    return NotTheCard();  // what stands at the mount point now is not the card checked
  }
  const fs::path name = CardFolder(fs::path(), destination);
  if (name.empty()) {
    folder_ = std::move(root);
    return {};
  }
  platform::FolderHandle folder;
  if (const std::error_code error = folder.OpenIn(root, name.string())) return error;
  platform::FileSystemIdentity on;
  if (volumes.FileSystemOf(folder.Descriptor(), on) || on != card) return NotTheCard();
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
  CardListing listing;
  // The card is named before its files are read: a card swapped in between then shows its
  // own files under the first one's name, and the next check tells it apart.
  listing.card = CardIdentity(volumes, drive);
  HeldCardFolder folder;
  if (folder.Open(volumes, drive, destination)) return listing;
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
