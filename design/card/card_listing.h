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
  std::vector<ListedCardDesign> designs;  // in name order
};

// How the card now in a drive stands to the card a list was read from.
enum class CardState {
  kListed,  // the very volume listed
  kGone,    // nothing is mounted at the drive's mount point: the card was pulled
  kOther,   // another volume is: another device, device number or identity
};
CardState CheckListedCard(CardVolumes& volumes, const CardDrive& drive, const CardListing& listing);

// The design folder of the card in a drive, held open: what is listed, read and removed through
// it comes from that very folder on the card, whatever stands at its path later.
class HeldCardFolder {
 public:
  // Opens the destination's folder of the card in drive, only while drive is still the volume it
  // was when listed and only when the card's root and the folder lie on that volume's file system:
  // no_such_device when they do not; not found when the card has no such folder.
  std::error_code Open(CardVolumes& volumes, const CardDrive& drive, int destination);
  // The names of the folder's design files (plain files ending in ".qnf" in any case), in
  // name order, with their identities.
  std::vector<std::pair<std::string, platform::FileIdentity>> Designs() const;
  // As FolderHandle's, on the folder held; a folder not held holds no file (not found).
  std::error_code FileIdentityOf(const std::string& name, platform::FileIdentity& identity) const;
  std::error_code ReadFileHead(const std::string& name, std::vector<uint8_t>& out, std::size_t maxBytes,
                               platform::FileIdentity& identity) const;
  std::error_code RemoveFile(const std::string& name) const;

 private:
  platform::FolderHandle folder_;
};

// The identity of the card now in drive's mount point; empty when none is mounted there.
std::string CardIdentity(CardVolumes& volumes, const CardDrive& drive);

// Lists the design files of the destination's folder on the card in drive, through the folder
// held; none when the drive no longer holds the card listed with it.
CardListing ListCardFolder(CardVolumes& volumes, const CardDrive& drive, int destination);

// Whether the file name of the folder held is still the file listing shows under it. A file not
// there any more holds (there is nothing of another card to lose by it); a file the list did
// not show does not.
bool StillAsListed(const HeldCardFolder& folder, const CardListing& listing, const std::string& name);

}  // namespace card
