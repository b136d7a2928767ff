#pragma once

// A card folder's designs as a card dialog listed them, with what tells the card and each
// file from another put in their place later: another card in the same reader shares its
// mount point, its source and often its device number, and its designs may bear the same
// names. A card pulled out leaves its mount point behind as a folder on the PC's own disk,
// whose files are never the card's. Nothing is read, erased or replaced through a list that
// no longer holds.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "design/card/card_drives.h"
#include "design/card/card_volumes.h"
#include "platform/file_io.h"

namespace card {

struct ListedCardDesign {
  std::filesystem::path path;  // as the list shows it: the card's mount point, folder and name
  platform::FileIdentity identity;
  std::string Name() const { return path.filename().string(); }
};

struct CardListing {
  std::string card;  // the card's identity (CardVolumes::Identity) when the list was made
  // The file system the list was read through, with the number of its mount: what the folder
  // held later is held against, since the card's identity is read from its device and mount
  // point, which another card put into the same reader takes over.
  platform::FileSystemIdentity fileSystem;
  std::vector<ListedCardDesign> designs;  // in name order
};

// How the card now in a drive stands to the card a list was read from.
enum class CardState {
  kListed,  // the very volume listed
  kGone,    // nothing is mounted at the drive's mount point: the card was pulled
  kOther,   // another volume is: another device, device number, identity or mount
};
// The card in a drive held open from its check to the last thing done with it: its root and its
// design folder are opened first and checked after, and everything listed, read, written and
// removed goes through the folder so held, never again by path. Whatever comes to stand at the
// drive's mount point later (another card in the same reader, the PC's own disk under an empty
// mount point) takes nothing and loses nothing.
class HeldCardFolder {
 public:
  // Opens the card in drive and its destination folder, then checks that drive is still the
  // volume it was when listed (its device name and device number) and, given a listing, that it
  // is the very card listed (its identity, and the mount the list was read through). Without a
  // listing the card now in the drive is taken as it is. A card without the folder is held with
  // no folder open (it lists no design; MakeFolder makes it). Anything but kListed holds nothing.
  CardState Open(CardVolumes& volumes, const CardDrive& drive, int destination,
                 const CardListing* listing = nullptr);
  // Whether the drive still holds the card held, and the folder held is still the drive's
  // design folder on it: kListed, else what stands there now.
  CardState Check() const;
  bool IsHeld() const { return volumes_ != nullptr; }
  // The card was listed as mounted read-only: it lists and reads, and takes nothing.
  bool ReadOnly() const { return readOnly_; }
  // The card's identity and file system, as a listing records them.
  const std::string& Card() const { return card_; }
  const platform::FileSystemIdentity& FileSystem() const { return fileSystem_; }
  // Makes the design folder in the card's root held when it is missing, and holds it.
  std::error_code MakeFolder();
  // Whether the open file or folder fd lies on the card held.
  bool Holds(int fd) const;
  const platform::FolderHandle& Folder() const { return folder_; }
  // The names of the folder's design files (plain files ending in ".qnf" in any case), in
  // name order, with their identities.
  std::vector<std::pair<std::string, platform::FileIdentity>> Designs() const;
  // As FolderHandle's, on the folder held; a folder not held holds no file (not found).
  std::error_code FileIdentityOf(const std::string& name, platform::FileIdentity& identity) const;
  std::error_code ReadFileHead(const std::string& name, std::vector<uint8_t>& out, std::size_t maxBytes,
                               platform::FileIdentity& identity) const;
  std::error_code RemoveFile(const std::string& name) const;

 private:
  void Release();

  CardVolumes* volumes_ = nullptr;
  CardDrive drive_;
  int destination_ = 0;
  std::string card_;
  platform::FileSystemIdentity fileSystem_;
  bool readOnly_ = false;
  platform::FolderHandle root_;
  platform::FolderHandle folder_;
};

// The identity of the card now in drive's mount point; empty when none is mounted there.
std::string CardIdentity(CardVolumes& volumes, const CardDrive& drive);

// Lists the design files of the destination's folder on the card in drive, through the folder
// held; none when the drive no longer holds the card listed with it. The temporaries that
// writes of earlier runs left in the folder are removed first.
CardListing ListCardFolder(CardVolumes& volumes, const CardDrive& drive, int destination);
// The same for the card held.
CardListing ListHeldCard(const HeldCardFolder& folder, const CardDrive& drive, int destination);

// Whether the file name of the folder held is still the file listing shows under it. A file not
// there any more holds (there is nothing of another card to lose by it); a file the list did
// not show does not.
bool StillAsListed(const HeldCardFolder& folder, const CardListing& listing, const std::string& name);

}  // namespace card
