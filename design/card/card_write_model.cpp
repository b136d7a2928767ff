#include "design/card/card_write_model.h"

#include "design/card/card_design_image.h"
#include "design/card/card_listing.h"
#include "design/card/card_messages.h"
#include "design/card/card_pair_limit.h"
#include "design/card/card_writer.h"
#include "design/transfer_list.h"
#include "platform/file_io.h"

namespace card {

namespace fs = std::filesystem;

namespace {

// A list names at most the 100 designs a card folder takes.
constexpr std::size_t kMaxListRecords = kMaxCardDesigns;
constexpr std::size_t kListBufferBytes = kMaxListRecords * transfer::kListRecordBytes;  // 26,000

// The message names a design by the last four characters of its name: the number and
// batch letter that tell the designs of one send apart ("01#a").
std::string NameTail(const std::string& name) {
  return name.size() <= 4 ? name : name.substr(name.size() - 4);
}

// The names of the designs of the list from the index-th on.
std::vector<std::string> DesignNames(const std::vector<std::string>& paths, std::size_t from) {
  std::vector<std::string> names;
  for (std::size_t i = from; i < paths.size(); ++i) names.push_back(fs::path(paths[i]).stem().string());
  return names;
}

void Attention(platform::WindowHandle owner, const std::string& text, unsigned icon) {
  platform::MessageBox(owner, text, kAttentionCaption, platform::kMbOk | icon);
}

}  // namespace

std::string NotWrittenText(const std::vector<std::string>& names) {
  std::string text = kNotWrittenText;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
  return text;
}

bool ConfirmCardInserted(const CardDriveList& drives, platform::WindowHandle owner) {
  if (drives.guess >= 0) return true;
  return platform::MessageBox(owner, kCardQuestionText, kConfirmCaption,
                              platform::kMbOkCancel | platform::kMbIconQuestion) == platform::kIdOk;
}

CardWriteModel::CardWriteModel(CardVolumes& volumes, MachineVersion& version,
                               std::size_t designBufferBytes)
    : volumes_(volumes), version_(version), designBufferBytes_(designBufferBytes) {
  designBuffer_.reserve(designBufferBytes_);
}

bool CardWriteModel::OnInitDialog() {
  drives_ = ListCardDrives(volumes_.List());
  selectedDrive_ = drives_.guess;
  ++drivesRevision_;
  askVersion_ = true;
  return ConfirmCardInserted(drives_, owner_);
}

void CardWriteModel::SelectDrive(int index) {
  const bool known = index >= 0 && index < static_cast<int>(drives_.drives.size());
  selectedDrive_ = known ? index : -1;
}

DialogEnd CardWriteModel::OnWrite() {
  wroteAll_ = false;
  if (selectedDrive_ < 0) {
    Attention(owner_, kNoDriveText, platform::kMbIconError);
    return DialogEnd::kStay;
  }
  const CardDrive drive = drives_.drives[selectedDrive_];
  const int destination = openSaveFolder_ ? kDestinationAtaCardFolder : kDestinationAtaCard;
  // The card in the drive is held from here to the last design: what is counted and written
  // goes through that card, and a card put into the reader meanwhile takes nothing.
  HeldCardFolder card;
  const CardState state = card.Open(volumes_, drive, destination);
  if (state == CardState::kOther) return CardChanged({});
  // A card that is gone or write-protected takes nothing: said once, before anything is read
  // or made; the dialog ends as cancelled, since nothing reached the card.
  if (state != CardState::kListed || card.ReadOnly()) {
    ShowCardWriteError(owner_, state != CardState::kListed
                                   ? CardStateError(state)
                                   : std::make_error_code(std::errc::read_only_file_system));
    return DialogEnd::kCancel;
  }

  std::vector<uint8_t> listBytes;
  platform::ReadFileHead(listPath_, listBytes, kListBufferBytes);  // a missing list names nothing
  const std::vector<std::string> paths = transfer::ParseTransferList(listBytes);

  if (static_cast<int>(card.Designs().size()) >= kMaxCardDesigns) {
    // Nothing was written: the dialog ends as cancelled, so that the caller does not count
    // a send that never reached the card.
    Attention(owner_, kFolderFullText, platform::kMbIconError);
    return DialogEnd::kCancel;
  }

  bool all = true;
  CardBatchNames batch;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // The card as it is now, before each design: another program may write to it while a
    // question stands.
    if (const CardState now = card.Check(); now != CardState::kListed) {
      if (now == CardState::kOther) return CardChanged(DesignNames(paths, i));
      ShowCardWriteError(owner_, CardStateError(now));
      all = false;
      break;
    }
    bool written = false;
    const Step step = static_cast<int>(card.Designs().size()) >= kMaxCardDesigns
                          ? Step::kFull
                          : WriteOne(paths[i], card, batch, written);
    if (!written) all = false;
    if (step == Step::kChanged) return CardChanged(DesignNames(paths, i));
    if (step == Step::kFull) {
      // The card never passes its 100 designs; the user learns which did not go on it.
      Attention(owner_, std::string(kFolderFilledText) + "\n" + NotWrittenText(DesignNames(paths, i)),
                platform::kMbIconError);
    }
    if (step != Step::kNext) break;
  }
  FlushCardDrive(volumes_, drive.mountPoint);
  wroteAll_ = all;
  return DialogEnd::kOk;
}

DialogEnd CardWriteModel::CardChanged(const std::vector<std::string>& notWritten) {
  // Another card is in the reader: said as such, and the drives read again, so that the next
  // Write goes to the card now in the drive. The dialog stays for it.
  std::string text = kCardSwappedText;
  if (!notWritten.empty()) text += "\n" + NotWrittenText(notWritten);
  platform::MessageBox(owner_, text, kErrorCaption, platform::kMbOk | platform::kMbIconError);
  selectedDrive_ = ListCardDrivesAgain(drives_, selectedDrive_, volumes_.List());
  ++drivesRevision_;
  return DialogEnd::kStay;
}

CardWriteModel::Step CardWriteModel::WriteOne(const fs::path& designPath, HeldCardFolder& card,
                                              CardBatchNames& batch, bool& written) {
  if (platform::ReadFileHead(designPath, designBuffer_, designBufferBytes_)) {
    return Step::kNext;  // a design that cannot be opened is passed over
  }
  const auto head = ReadCardDesignHead(designBuffer_);
  if (!head) {
    platform::MessageBox(owner_, kFileErrorText, kErrorCaption,
                         platform::kMbOk | platform::kMbIconError);
    return Step::kNext;
  }
  const std::string name = designPath.stem().string();
  const PairLimitCheck check =
      CheckPairLimit(head->pairCount, kNewerMachineCardPairLimit, askVersion_, version_, owner_);
  if (check.result == PairLimitCheck::kDeclined) return Step::kStop;
  if (check.result == PairLimitCheck::kTooLarge) {
    Attention(owner_,
              "The design is too large and cannot be saved in this menu.\nThe pattern (" +
                  NameTail(name) + ") exceeds the " + std::to_string(check.nominalStitches) +
                  " stitch limit.",
              platform::kMbIconExclamation);
    return Step::kNext;
  }
  // The header's counts are only now held against the bytes: a lying pair count must not
  // carry the write past what was read.
  const std::size_t size = CardImageSize(designBuffer_, *head);
  if (size == 0) {
    platform::MessageBox(owner_, kFileErrorText, kErrorCaption,
                         platform::kMbOk | platform::kMbIconError);
    return Step::kNext;
  }
  // A list naming two designs the card does not tell apart writes the first only: the
  // second would replace it.
  if (const std::string first = batch.TakenBy(name); !first.empty()) {
    Attention(owner_, BatchClashText(name, first), platform::kMbIconExclamation);
    return Step::kNext;
  }
  // The card is counted again after the question: another program may have filled it meanwhile.
  if (const CardState now = card.Check(); now != CardState::kListed) {
    if (now == CardState::kOther) return Step::kChanged;
    ShowCardWriteError(owner_, CardStateError(now));
    return Step::kStop;
  }
  if (static_cast<int>(card.Designs().size()) >= kMaxCardDesigns) return Step::kFull;
  const CardDesign design{std::span(designBuffer_.data(), size), name};
  const std::error_code error = CCardWriter().WriteDesigns(card, std::span(&design, 1));
  written = !error;
  if (written) {
    batch.Take(name);
    return Step::kNext;
  }
  if (IsCardChanged(error)) return Step::kChanged;
  ShowCardWriteError(owner_, error);
  // The card went: the rest of the batch has nowhere to go.
  return platform::IsNotFound(error) && card.Check() != CardState::kListed ? Step::kStop : Step::kNext;
}

}  // namespace card
