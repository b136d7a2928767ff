#include "design/card/card_writer.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <list>
#include <set>
#include <string_view>

#include "design/card/card_listing.h"
#include "design/card/card_messages.h"
#include "design/card/card_names.h"
#include "design/qnf_file.h"
#include "platform/file_io.h"
#include "platform/volumes.h"

namespace card {

namespace fs = std::filesystem;

namespace {

// The design folder's name in the card's root; none for the root itself.
const char* DesignFolderName(int destination) {
  if (destination == kDestinationAtaCard) return kPcLinkFolder;
  if (destination == kDestinationAtaCardFolder) return kOpenSaveFolder;
  return nullptr;
}

// Whether the card's design folder has room for the designs whose names it does not hold yet.
bool NewDesignsFit(const HeldCardFolder& card, std::span<const CardDesign> designs) {
  const auto onCard = card.Designs();
  std::set<std::string> keys;
  for (const auto& [name, identity] : onCard) keys.insert(CardNameKey(name));
  std::size_t count = onCard.size();
  for (const CardDesign& design : designs) {
    if (keys.insert(CardNameKey(CardFileName(design.name))).second) ++count;
  }
  return count <= static_cast<std::size_t>(kMaxCardDesigns);
}

}  // namespace

fs::path CardFolder(const fs::path& drive, int destination) {
  const char* folder = DesignFolderName(destination);
  return folder ? drive / folder : drive;
}

std::string CardFileName(const std::string& designName) {
  std::string name = designName;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name + ".qnf";
}

bool IsCardDesignFile(const fs::directory_entry& entry) {
  std::error_code error;
  if (!entry.is_regular_file(error)) return false;
  std::string extension = entry.path().extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".qnf";
}

std::vector<fs::path> ListCardDesigns(const fs::path& folder) {
  std::vector<fs::path> designs;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return designs;
  for (const fs::directory_entry& entry : it) {
    if (IsCardDesignFile(entry)) designs.push_back(entry.path());
  }
  std::sort(designs.begin(), designs.end());
  return designs;
}

int CountCardDesigns(const fs::path& folder) {
  return static_cast<int>(ListCardDesigns(folder).size());
}

CCardWriter::~CCardWriter() = default;

namespace {

std::error_code NotOnTheCard() { return std::make_error_code(std::errc::no_such_file_or_directory); }

// A name is one file of the design folder: a name that would reach out of it (a user's typed
// "../x" or "a/b") is refused before anything is made.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

// The design folder of the card held, while designs are written into it: each goes to a
// temporary file made in that folder, and all go in place by renames within it, so whatever is
// mounted at the folder's path meanwhile takes nothing. What is not put in place is removed
// with the stage, from that folder only.
class CardFolderStage {
 public:
  explicit CardFolderStage(HeldCardFolder& card) : card_(card) {}

  // Makes the design folder when the card has none yet, once the card is seen still held.
  std::error_code Open() {
    if (std::error_code error = StillTheCard()) return error;
    if (card_.ReadOnly()) return std::make_error_code(std::errc::read_only_file_system);
    if (std::error_code error = card_.MakeFolder()) return error;
    // The hidden temporaries of writes cut short in earlier runs hold room the card needs.
    card_.Folder().RemoveLeftoverTemporaries();
    return {};
  }

  // Writes one design to a temporary file of the folder, its bytes flushed to the card.
  std::error_code Stage(const CardDesign& design, const std::function<void()>& beforeCreate) {
    if (std::error_code error = StillTheCard()) return error;
    beforeCreate();
    Staged& staged = staged_.emplace_back();
    staged.name = CardFileName(design.name);
    std::error_code error = staged.file.CreateIn(card_.Folder(), staged.name);
    if (!error && !card_.Holds(staged.file.Descriptor())) error = NotOnTheCard();
    if (!error) error = staged.file.Write(design.image);
    if (!error) error = staged.file.Flush();
    return error;
  }

  // Puts every staged design in place, after one more look at the card and at each file. The
  // designs are one whole: when one cannot go in place (a full card's FAT finds no room for a
  // new name), those already in place are taken out again and the files they replaced come
  // back, so the card is as it was.
  std::error_code Commit() {
    std::error_code error = StillTheCard();
    for (Staged& staged : staged_) {
      if (!error && !card_.Holds(staged.file.Descriptor())) error = NotOnTheCard();
    }
    if (error) return error;
    const platform::FolderHandle& folder = card_.Folder();
    // The files of these names stay whole beside them until every design is in place. A folder
    // of such a name stays where it is: no file goes in its place anyway.
    for (auto staged = staged_.begin(); staged != staged_.end() && !error; ++staged) {
      error = folder.MoveAside(staged->name, staged->aside);
      if (platform::IsNotFound(error) || error == std::errc::is_a_directory) error = {};
    }
    std::size_t placed = 0;
    for (Staged& staged : staged_) {
      if (error || (error = staged.file.Close())) break;
      ++placed;
    }
    if (!error) {
      for (const Staged& staged : staged_) {
        if (!staged.aside.empty()) (void)folder.RemoveFile(staged.aside);
      }
      return {};
    }
    // All placed designs go before any older file comes back: a batch naming one file twice
    // would otherwise take the older file again.
    for (auto staged = staged_.begin(); placed > 0; ++staged, --placed) (void)folder.RemoveFile(staged->name);
    for (const Staged& staged : staged_) {
      if (!staged.aside.empty()) (void)folder.Rename(staged.aside, staged.name);
    }
    return error;
  }

  // Removes the temporaries of the designs not put in place.
  void Discard() { staged_.clear(); }

  // Removes the plain files of the folder that pick chooses by name and header, but none just
  // written, and only while the folder is still on the card in the drive. Each header is read
  // from the folder held, as the card has it.
  void RemoveFiles(const CardFilePick& pick) {
    std::vector<std::string> names;
    const platform::FolderHandle& folder = card_.Folder();
    if (StillTheCard() || folder.List(names)) return;
    std::vector<uint8_t> head;
    for (const std::string& name : names) {
      const bool written = std::any_of(staged_.begin(), staged_.end(),
                                       [&](const Staged& s) { return s.name == name; });
      if (written || folder.ReadFileHead(name, head, design::kQnfHeaderSize)) continue;
      if (pick(name, head)) (void)folder.RemoveFile(name);
    }
  }

 private:
  struct Staged {
    std::string name;
    platform::OutputFile file;
    std::string aside;  // where the file it replaces waits until all are in place
  };

  // The drive still holds the card held, and its design folder is still the folder held.
  // Another card put into the same reader comes from the same device, and often shows the same
  // device number: a design written into the folder held would then not be on the card in the
  // reader at all.
  std::error_code StillTheCard() const { return CardStateError(card_.Check()); }

  HeldCardFolder& card_;
  std::list<Staged> staged_;  // a file being written stays where it was made
};

}  // namespace

std::error_code CardStateError(CardState state) {
  switch (state) {
    case CardState::kListed:
      return {};
    case CardState::kGone:
      return NotOnTheCard();
    case CardState::kOther:
      break;
  }
  return std::make_error_code(std::errc::no_such_device);
}

bool IsCardChanged(const std::error_code& error) { return error == std::errc::no_such_device; }

namespace {

const char* CardWriteErrorText(const std::error_code& error) {
  // No card in the slot leaves no folder to write into.
  if (platform::IsNotFound(error)) return kSaveFailedText;
  return IsCardChanged(error) ? kCardSwappedText : kFileErrorText;
}

}  // namespace

int CCardWriter::SaveDesign(std::span<const uint8_t> image, int destination, CardVolumes& volumes,
                            const CardDrive& drive, const std::string& name,
                            platform::WindowHandle owner) const {
  const CardDesign design{image, name};
  return SaveDesigns(std::span(&design, 1), destination, volumes, drive, owner);
}

int CCardWriter::SaveDesigns(std::span<const CardDesign> designs, int destination, CardVolumes& volumes,
                             const CardDrive& drive, platform::WindowHandle owner,
                             const CardFilePick& removeAfter) const {
  HeldCardFolder card;
  std::error_code error = CardStateError(card.Open(volumes, drive, destination));
  // The card as it is now, through the folder held: the dialog counted it before the user's
  // last answers, and another program may have written to it since. A design that replaces
  // one of its name takes no room of its own.
  if (!error && !NewDesignsFit(card, designs)) {
    platform::MessageBox(owner, kFolderFilledText, kAttentionCaption, platform::kMbOk | platform::kMbIconError);
    return 0;
  }
  if (!error) error = WriteDesigns(card, designs, removeAfter);
  if (error) {
    ShowCardWriteError(owner, error);
    return 0;
  }
  return 1;
}

std::error_code CCardWriter::WriteDesigns(HeldCardFolder& card, std::span<const CardDesign> designs,
                                          const CardFilePick& removeAfter) const {
  if (!std::all_of(designs.begin(), designs.end(),
                   [](const CardDesign& d) { return IsPlainFileName(d.name); })) {
    return std::make_error_code(std::errc::invalid_argument);
  }
  CardFolderStage stage(card);
  std::error_code error = stage.Open();
  for (const CardDesign& design : designs) {
    if (error) break;
    error = stage.Stage(design, [this] { BeforeCreate(); });
  }
  if (!error) error = stage.Commit();
  if (error) {
    // Only files this write made are removed, never one it could not open.
    stage.Discard();
    return error;
  }
  if (removeAfter) stage.RemoveFiles(removeAfter);
  return {};
}

void ShowCardWriteError(platform::WindowHandle owner, const std::error_code& error) {
  platform::MessageBox(owner, CardWriteErrorText(error), kErrorCaption, platform::kMbOk | platform::kMbIconError);
}

void FlushCardDrive(CardVolumes& volumes, const fs::path& drive) { volumes.Flush(drive); }

}  // namespace card
