#include "design/card/card_manager_model.h"

#include <algorithm>
#include <cctype>

#include "design/card/card_design_image.h"
#include "design/card/card_messages.h"
#include "design/card/card_pair_limit.h"
#include "design/card/card_preview.h"
#include "design/card/card_writer.h"
#include "design/design_import.h"
#include "design/stitch_stream.h"
#include "platform/file_io.h"

namespace card {

namespace fs = std::filesystem;

namespace {

constexpr const char* kReadStitchesFailedText = "Failed to read the stitch data.";
constexpr const char* kReadFileFailedText = "Failed to read the file.";
constexpr const char* kEraseQuestionText =
    "Are you sure you want to delete the selected designs from the ATA PC Card?";
// The machine keeps a companion file beside some designs; it goes with its design.
constexpr const char* kCompanionExtension = ".vmk";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string DesignCountText(std::size_t count) {
  if (count == 0) return "No design";
  if (count == 1) return "1  Design";
  return std::to_string(count) + "  Designs";
}

}  // namespace

CardManagerModel::CardManagerModel(CardVolumes& volumes, MachineVersion& version,
                                   CardManagerLimits limits)
    : volumes_(volumes), version_(version), limits_(limits) {
  // One byte more than the buffer tells a file too large to copy from one that fits.
  designBuffer_.reserve(limits_.designBufferBytes + 1);
}

bool CardManagerModel::OnInitDialog() {
  drives_ = ListCardDrives(volumes_.List());
  selectedDrive_ = drives_.guess;
  ++drivesRevision_;
  askVersion_ = true;
  previewValid_ = false;
  if (!ConfirmCardInserted(drives_, owner_)) return false;
  RefreshCardList();
  return true;
}

void CardManagerModel::OnDriveChange(int index) {
  selectedDrive_ = index >= 0 && index < static_cast<int>(drives_.drives.size()) ? index : -1;
  ClearPreview();
  RefreshCardList();
}

void CardManagerModel::OnOpenSaveBox(bool ticked) {
  destination_ = ticked ? kDestinationAtaCardFolder : kDestinationAtaCard;
  RefreshCardList();
}

void CardManagerModel::RefreshCardList() {
  ++revision_;
  cardDesigns_.clear();
  if (selectedDrive_ < 0) {
    listing_ = {};
    countText_.clear();
    return;
  }
  const CardDrive& drive = drives_.drives[selectedDrive_];
  listing_ = ListCardFolder(volumes_, drive, destination_);
  for (const ListedCardDesign& design : listing_.designs) cardDesigns_.push_back(design.path);
  countText_ = DesignCountText(cardDesigns_.size());
}

void CardManagerModel::OnFolderChange(const fs::path& folder) {
  pcFolder_ = folder;
  ClearPreview();
  ++revision_;
}

void CardManagerModel::OnFileNameChange(const fs::path& file) {
  const std::string name = file.filename().string();
  // The same name reported again while its design shows clears the preview; the next
  // report shows it again.
  if (name == lastName_ && previewValid_) {
    previewValid_ = false;
    lastName_.clear();
    ++revision_;
    return;
  }
  lastName_ = name;
  if (name.empty() || name == "*" || Lower(file.extension().string()) != ".qnf") return;
  currentFile_ = file;
  Preview(file);
}

bool CardManagerModel::OnWriteButton(const std::string& nameBoxText) const {
  return !currentFile_.empty() && nameBoxText != "*";
}

void CardManagerModel::OnFileNameOK(const std::vector<fs::path>& selected, bool writeRequest) {
  if (!selected.empty()) folder_ = selected.back().parent_path();
  if (!writeRequest) return;
  if (selectedDrive_ < 0) {
    platform::MessageBox(owner_, kNoDriveText, kAttentionCaption,
                         platform::kMbOk | platform::kMbIconError);
    return;
  }
  // A card that is gone, another or write-protected takes nothing: said once, before anything
  // is read. Another card is listed anew, and the next write goes to it. The card checked is
  // held, and every design goes through it: a card put into the reader meanwhile takes nothing.
  HeldCardFolder card;
  if (!OpenListedCard(card, Doing::kWriting)) return;
  const fs::path mountPoint = drives_.drives[selectedDrive_].mountPoint;
  if (card.ReadOnly()) {
    ShowCardWriteError(owner_, std::make_error_code(std::errc::read_only_file_system));
    return;
  }
  CardBatchNames batch;
  cardStateTold_ = false;
  for (const fs::path& file : selected) {
    if (!CardTakesDesign(card, {}) || WriteOne(file, card, batch) == Step::kStop) break;
  }
  // A card found gone or changed was said once, and the list read again then.
  if (!cardStateTold_) ListHeldCard(card, Doing::kWriting);
  FlushCardDrive(volumes_, mountPoint);
}

bool CardManagerModel::CardTakesDesign(const HeldCardFolder& folder, const std::string& designName) {
  if (!CardIsListed(folder.Check(), Doing::kWriting)) return false;
  // The card as it is now: another program may have written to it since it was listed.
  const auto onCard = folder.Designs();
  if (static_cast<int>(onCard.size()) >= kMaxCardDesigns) {
    ListHeldCard(folder, Doing::kWriting);
    platform::MessageBox(owner_, kFolderFilledText, kAttentionCaption,
                         platform::kMbOk | platform::kMbIconError);
    return false;
  }
  if (designName.empty()) return true;
  // A design replaces only the card file the user saw listed, on the card listed.
  const std::string key = CardNameKey(CardFileName(designName));
  for (const auto& [name, identity] : onCard) {
    if (CardNameKey(name) == key && !StillAsListed(folder, listing_, name)) {
      ShowCardChanged();
      ListHeldCard(folder, Doing::kWriting);
      return false;
    }
  }
  return true;
}

CardManagerModel::Step CardManagerModel::WriteOne(const fs::path& file, HeldCardFolder& card,
                                                  CardBatchNames& batch) {
  const std::string name = file.stem().string();
  if (destination_ == kDestinationAtaCardFolder && name.size() > kOpenSaveNameLength) {
    platform::MessageBox(owner_,
                         "The Open/Save Folder does not support the long file names such as \"" +
                             name + "\".\nPlease shorten the file name to 32 characters or less.",
                         "File Name Error", platform::kMbOk | platform::kMbIconError);
    return Step::kNext;
  }
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (extension != ".QNF") {
    platform::MessageBox(owner_, "Supported QNF form only.", "Extention Error",
                         platform::kMbOk | platform::kMbIconError);
    return Step::kNext;
  }
  // A file that cannot be read is reported and passed over; the designs already written
  // are still flushed before the card can be pulled.
  if (!ReadIntoBuffer(file, kReadFileFailedText)) return Step::kNext;
  const auto head = ReadCardDesignHead(designBuffer_);
  if (!head) {
    ShowError(kFileErrorText, kErrorCaption);
    return Step::kNext;
  }
  const PairLimitCheck check =
      CheckPairLimit(head->pairCount, limits_.newerMachinePairLimit, askVersion_, version_, owner_);
  if (check.result == PairLimitCheck::kDeclined) return Step::kStop;
  if (check.result == PairLimitCheck::kTooLarge) {
    platform::MessageBox(owner_,
                         "The design is too large and cannot be saved in this menu.\n"
                         "The pattern \"" + name + "\" exceeds the " +
                             std::to_string(check.nominalStitches) + " stitch limit.",
                         kAttentionCaption, platform::kMbOk | platform::kMbIconInformation);
    return Step::kNext;
  }
  const std::size_t size = CardImageSize(designBuffer_, *head);
  if (size == 0) {
    ShowError(kFileErrorText, kErrorCaption);
    return Step::kNext;
  }
  // The header's extents are only a claim: a design whose stitches no hoop takes stays off
  // the card.
  const auto stitches = std::span(designBuffer_).subspan(static_cast<std::size_t>(head->stitchDataOffset),
                                                         size - static_cast<std::size_t>(head->stitchDataOffset));
  if (!design::FitsLargeHoop(design::ExtentsFromFirstPoint(stitches))) {
    platform::MessageBox(owner_, design::kExceedsHoopLimitsText, kCardManagerCaption,
                         platform::kMbOk | platform::kMbIconExclamation);
    return Step::kNext;
  }
  // Two files of one batch whose names the card does not tell apart: the later would
  // replace the earlier.
  if (const std::string first = batch.TakenBy(name); !first.empty()) {
    platform::MessageBox(owner_, BatchClashText(name, first), kAttentionCaption,
                         platform::kMbOk | platform::kMbIconExclamation);
    return Step::kNext;
  }
  if (!CardTakesDesign(card, name)) return Step::kStop;
  const CardDesign design{std::span(designBuffer_.data(), size), name};
  const std::error_code error = CCardWriter().WriteDesigns(card, std::span(&design, 1));
  if (!error) {
    batch.Take(name);
    return ListHeldCard(card, Doing::kWriting) ? Step::kNext : Step::kStop;
  }
  // The card went, or another came in: said once as such, the drives and the list read again;
  // the other files have nowhere to go.
  if (const CardState state = card.Check(); state != CardState::kListed) {
    CardIsListed(state, Doing::kWriting);
    return Step::kStop;
  }
  ShowCardWriteError(owner_, error);
  return Step::kNext;
}

bool CardManagerModel::ListHeldCard(const HeldCardFolder& card, Doing doing) {
  // The list of the card held, read through it; when another card has come in meanwhile, that
  // is said and the card now in the drive listed.
  if (!CardIsListed(card.Check(), doing)) return false;
  ++revision_;
  listing_ = card::ListHeldCard(card, drives_.drives[selectedDrive_], destination_);
  cardDesigns_.clear();
  for (const ListedCardDesign& design : listing_.designs) cardDesigns_.push_back(design.path);
  countText_ = DesignCountText(cardDesigns_.size());
  return true;
}

void CardManagerModel::OnListClick(int index) {
  if (index < 0 || index >= static_cast<int>(cardDesigns_.size())) return;
  const ListedCardDesign design = listing_.designs[index];
  HeldCardFolder folder;
  if (!OpenListedCard(folder, Doing::kReading)) return;
  previewPath_ = design.path;
  const CardRead read = ReadCardDesign(folder, design, Reading::kHead);
  ShowPreview(read == CardRead::kRead);
  // A card design the reader refuses is told apart from an empty preview.
  if (read == CardRead::kRead && !IsSoundCardDesign(designBuffer_)) {
    ClearPreview();
    ShowError(kFileErrorText, kErrorCaption);
  }
}

void CardManagerModel::OnRead(const std::vector<int>& selected, const FolderChooser& chooseFolder) {
  const std::vector<ListedCardDesign> designs = Chosen(selected);
  if (designs.empty()) return;
  // What is copied is read from the card listed, never from whatever stands at its path.
  HeldCardFolder folder;
  if (!OpenListedCard(folder, Doing::kReading)) return;
  const fs::path target = chooseFolder(kReadFolderTitle, folder_.empty() ? pcFolder_ : folder_);
  if (target.empty()) return;
  for (const ListedCardDesign& design : designs) {
    // The card may go while the folder is chosen or a copy is asked about.
    if (!CardIsListed(folder.Check(), Doing::kReading)) break;
    const CardRead read = ReadCardDesign(folder, design, Reading::kWholeFile);
    if (read == CardRead::kChanged) break;
    if (read == CardRead::kFailed) continue;
    // A damaged design copied to the PC would pass for a sound one there.
    if (!IsSoundCardDesign(designBuffer_)) {
      ShowError(kFileErrorText, kErrorCaption);
      continue;
    }
    // A file of that name in the chosen folder is the user's: it is replaced only on Yes.
    const fs::path copy = target / design.path.filename();
    if (!platform::AskReplaceExisting(owner_, copy.string(), kConfirmCaption)) continue;
    const std::error_code error = platform::WriteWholeFile(copy, designBuffer_);
    if (error) {
      ShowError(platform::IsNotFound(error) ? kReadStitchesFailedText : kFileErrorText,
                kErrorCaption);
    }
  }
  ++revision_;
}

void CardManagerModel::OnErase(const std::vector<int>& selected) {
  const std::vector<ListedCardDesign> designs = Chosen(selected);
  if (designs.empty() || selectedDrive_ < 0) return;
  const auto asListed = [&](const HeldCardFolder& folder) {
    return std::all_of(designs.begin(), designs.end(), [&](const ListedCardDesign& design) {
      return StillAsListed(folder, listing_, design.Name());
    });
  };
  // A card that is gone, another or write-protected loses nothing: said once, before the
  // question. Erase goes by the names listed: through a list of another card (put into the
  // same reader since) it would delete that card's designs of those names. The card checked is
  // held from here on, and every file goes from that folder on it.
  HeldCardFolder folder;
  if (!OpenListedCard(folder, Doing::kErasing)) return;
  if (folder.ReadOnly()) {
    ShowEraseError(std::make_error_code(std::errc::read_only_file_system));
    return;
  }
  if (!asListed(folder)) {
    ShowCardChanged();
    ListHeldCard(folder, Doing::kErasing);
    return;
  }
  if (platform::MessageBox(owner_, kEraseQuestionText, kConfirmCaption,
                           platform::kMbYesNo | platform::kMbIconQuestion) != platform::kIdYes) {
    return;
  }
  // The card may have been swapped, or its files written, while the question stood: each file
  // goes only while it is still the file listed.
  if (!CardIsListed(folder.Check(), Doing::kErasing)) return;
  if (!asListed(folder)) {
    ShowCardChanged();
    ListHeldCard(folder, Doing::kErasing);
    return;
  }
  const fs::path mountPoint = drives_.drives[selectedDrive_].mountPoint;
  bool changed = false;
  std::vector<std::string> erased;
  for (const ListedCardDesign& design : designs) {
    platform::FileIdentity now;
    std::error_code error = folder.FileIdentityOf(design.Name(), now);
    if (!error && now != design.identity) {
      changed = true;
      continue;
    }
    if (!error) error = folder.RemoveFile(design.Name());
    if (error) {
      ShowEraseError(error);
      if (folder.Check() == CardState::kGone) break;  // the card went: the rest are not there
      continue;
    }
    erased.push_back(design.Name());
    // The preview does not go on showing a design no longer on the card.
    if (design.path == previewPath_) ClearPreview();
    // Its companion goes from the same folder: a card put in meanwhile keeps its own.
    const std::string companion = fs::path(design.Name()).replace_extension(kCompanionExtension).string();
    if (!folder.RemoveFile(companion)) erased.push_back(companion);
  }
  // Another card put in meanwhile lost nothing; it is listed now, and the preview of the card
  // that went is gone. What the card listed lost before it went is said.
  const CardState state = folder.Check();
  if ((changed || state != CardState::kListed) && !erased.empty()) {
    platform::MessageBox(owner_, kErasedThenChangedText + JoinNames(erased) + ".", kAttentionCaption,
                         platform::kMbOk | platform::kMbIconExclamation);
    if (state == CardState::kOther) ReadDrivesAgain();
    if (state == CardState::kListed) {
      ListHeldCard(folder, Doing::kErasing);
    } else {
      ClearPreview();
      RefreshCardList();
    }
  } else if (state != CardState::kListed) {
    CardIsListed(state, Doing::kErasing);
  } else {
    if (changed) ShowCardChanged();
    ListHeldCard(folder, Doing::kErasing);
  }
  FlushCardDrive(volumes_, mountPoint);
}

bool CardManagerModel::OpenListedCard(HeldCardFolder& folder, Doing doing) {
  if (selectedDrive_ < 0) return false;
  return CardIsListed(folder.Open(volumes_, drives_.drives[selectedDrive_], destination_, &listing_), doing);
}

bool CardManagerModel::CardIsListed(CardState state, Doing doing) {
  if (state == CardState::kListed) return true;
  cardStateTold_ = true;
  if (state == CardState::kOther) {
    ShowCardChanged();
    ReadDrivesAgain();
  } else if (doing == Doing::kWriting) {
    ShowCardWriteError(owner_, std::make_error_code(std::errc::no_such_file_or_directory));
  } else if (doing == Doing::kErasing) {
    ShowEraseError(std::make_error_code(std::errc::no_such_file_or_directory));
  } else {
    platform::MessageBox(owner_, kCardQuestionText, kAttentionCaption,
                         platform::kMbOk | platform::kMbIconExclamation);
  }
  ClearPreview();
  RefreshCardList();
  return false;
}

void CardManagerModel::ReadDrivesAgain() {
  selectedDrive_ = ListCardDrivesAgain(drives_, selectedDrive_, volumes_.List());
  ++drivesRevision_;
}

void CardManagerModel::ShowCardChanged() {
  platform::MessageBox(owner_, kCardChangedText, kAttentionCaption,
                       platform::kMbOk | platform::kMbIconExclamation);
}

void CardManagerModel::ClearPreview() {
  previewValid_ = false;
  hoopName_.clear();  // the label named the hoop of the design no longer shown
}

void CardManagerModel::ShowEraseError(const std::error_code& error) const {
  // The box has no caption of its own: the platform's default title stands.
  ShowError("Failed to erase Qnf files.\n  Code : " + std::to_string(error.value()) + "\nTry again.",
            "");
}

void CardManagerModel::DrawPreview(platform::Canvas& canvas,
                                   const platform::CanvasRect& frame) const {
  if (!previewValid_) {
    canvas.FillRect(frame, kCardPreviewGrey);
    return;
  }
  DrawCardPreview(canvas, frame, designBuffer_);
}

bool CardManagerModel::ReadIntoBuffer(const fs::path& path, const char* notFoundText) {
  ClearPreview();  // whatever the buffer held for the preview is gone now
  // A preview or a write needs no more than the buffer holds.
  const std::error_code error = platform::ReadFileHead(path, designBuffer_, limits_.designBufferBytes);
  if (!error) return true;
  ShowError(platform::IsNotFound(error) ? notFoundText : kFileErrorText, kErrorCaption);
  return false;
}

CardManagerModel::CardRead CardManagerModel::ReadCardDesign(const HeldCardFolder& folder,
                                                              const ListedCardDesign& design,
                                                              Reading reading) {
  ClearPreview();  // whatever the buffer held for the preview is gone now
  // A preview needs no more than the buffer holds; a copy that needs more is refused, since a
  // copy cut short would pass for the design. One byte more tells such a file.
  const std::size_t most = limits_.designBufferBytes + (reading == Reading::kWholeFile ? 1 : 0);
  platform::FileIdentity read;
  std::error_code error = folder.ReadFileHead(design.Name(), designBuffer_, most, read);
  if (!error && designBuffer_.size() > limits_.designBufferBytes) error = std::make_error_code(std::errc::file_too_large);
  if (error) {
    designBuffer_.clear();
    ShowError(platform::IsNotFound(error) ? kReadStitchesFailedText : kFileErrorText, kErrorCaption);
    return CardRead::kFailed;
  }
  if (read != design.identity) {
    designBuffer_.clear();
    ShowCardChanged();
    RefreshCardList();
    return CardRead::kChanged;
  }
  return CardRead::kRead;
}

bool CardManagerModel::Preview(const fs::path& path) {
  previewPath_ = path;
  const bool read = ReadIntoBuffer(path, kReadStitchesFailedText);
  ShowPreview(read);
  return read;
}

void CardManagerModel::ShowPreview(bool read) {
  const auto head = read ? ReadCardDesignHead(designBuffer_) : std::nullopt;
  previewValid_ = head.has_value();
  hoopName_ = head ? CardHoopName(head->hoopCode) : "";
  ++revision_;
}

std::vector<ListedCardDesign> CardManagerModel::Chosen(const std::vector<int>& selected) const {
  std::vector<ListedCardDesign> designs;
  for (int index : selected) {
    if (index >= 0 && index < static_cast<int>(listing_.designs.size())) {
      designs.push_back(listing_.designs[index]);
    }
  }
  return designs;
}

void CardManagerModel::ShowError(const std::string& text, const char* caption) const {
  platform::MessageBox(owner_, text, caption, platform::kMbOk | platform::kMbIconError);
}

}  // namespace card
