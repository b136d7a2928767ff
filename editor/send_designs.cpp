#include "editor/send_designs.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "design/qnf_exporter.h"
#include "design/transfer_list.h"
#include "platform/file_io.h"
#include "platform/message_box.h"

namespace editor {

namespace {

constexpr const char* kDesignExtension = ".qnf";

bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Cuts text to at most maxBytes without splitting a multi-byte character.
std::string CutAtCharacter(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  while (end > 0 && IsUtf8Continuation(text[end])) --end;
  return text.substr(0, end);
}

}  // namespace

char NextSendLetter(int storedLetter) {
  if (storedLetter < 'a' || storedLetter > 'y') return 'a';
  return static_cast<char>(storedLetter + 1);
}

std::string SendTitle(const std::string& layoutPath) {
  const std::string stem = std::filesystem::path(layoutPath).stem().string();
  if (stem.empty()) return kUntitledLayout;
  return CutAtCharacter(stem, kMaxSendTitleChars);
}

std::string TempDesignFileName(const std::string& title, int fileNo, char letter) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d#%c", fileNo, letter);
  return title + number + kDesignExtension;
}

std::optional<std::string> FitTitleToRecord(const std::filesystem::path& folder, const std::string& title,
                             int count, char letter) {
  // The last file has the widest number.
  const std::size_t longestWithoutTitle =
      (folder / TempDesignFileName("", count < 1 ? 1 : count, letter)).string().size();
  if (longestWithoutTitle > transfer::kMaxListPathLength) return std::nullopt;
  return CutAtCharacter(title, transfer::kMaxListPathLength - longestWithoutTitle);
}

std::string DesignShownName(const DesignObject& design, int fileNo) {
  const std::string shown = std::filesystem::path(design.name).filename().string();
  return shown.empty() ? "No." + std::to_string(fileNo) : shown;
}

TempDesignBatch::~TempDesignBatch() { Remove(); }

std::optional<UnwrittenFile> TempDesignBatch::Write(const std::filesystem::path& folder, const std::string& title,
                                                    const std::vector<const DesignObject*>& designs, char letter,
                                                    int hoopKind) {
  Remove();
  listPath_ = folder / kSendListName;
  const UnwrittenFile listUnwritten{UnwrittenFile::Kind::kList, listPath_.string()};
  const int count = static_cast<int>(designs.size());
  // A path longer than its record would be cut (or run into the next record) and name a
  // file that does not exist; the title gives way instead.
  const std::optional<std::string> fitted = FitTitleToRecord(folder, title, count, letter);
  platform::OutputFile list;
  // An old list left behind must not be sent in place of this one.
  if (!fitted || list.Create(listPath_)) {
    RemoveOldList();
    return listUnwritten;
  }
  listMade_ = true;

  design::StitchRecord record;  // one record for the whole batch, 131,812 bytes
  design::CQnfExporter exporter;
  std::error_code listError;
  std::optional<UnwrittenFile> unwritten;
  for (int fileNo = 1; fileNo <= count && !listError; ++fileNo) {
    const int index = count - fileNo;  // the design at the list's tail is file 01
    const DesignObject& placed = *designs[index];
    const std::filesystem::path path = folder / TempDesignFileName(*fitted, fileNo, letter);
    if (placed.working) {
      record.Clear();
      exporter.FillHeader(index, count, letter, record, {*placed.working, placed.name}, hoopKind);
    }
    // The rest of the layout without this design would be sent as if it were all of it.
    if (!placed.working || exporter.WriteFileSilently(record, path)) {
      unwritten = UnwrittenFile{UnwrittenFile::Kind::kDesign, DesignShownName(placed, fileNo)};
      break;
    }
    designPaths_.push_back(path);

    std::array<uint8_t, transfer::kListRecordBytes> pathRecord{};
    const std::string text = path.string();
    std::memcpy(pathRecord.data(), text.data(), text.size());  // fits: the title was fitted
    listError = list.Write(pathRecord);
  }
  // Nothing written leaves nothing to send: no list.
  if (!unwritten && !listError && designPaths_.empty()) {
    listError = std::make_error_code(std::errc::no_such_file_or_directory);
  }
  // The list is in place only once it is closed: a name taken by a folder, or a full disk,
  // fails it here, after every design file was written.
  if (!unwritten && !listError) listError = list.Close();
  if (!unwritten && !listError) return std::nullopt;
  // A list cut short would send fewer designs than the layout holds, as if that were all,
  // and a batch without its list would send nothing while looking done: no design file
  // stays behind, and the command says which file stopped it.
  list.Discard();
  listMade_ = false;
  for (const auto& path : designPaths_) (void)design::DeleteTempFile(path);
  designPaths_.clear();
  RemoveOldList();
  return unwritten ? unwritten : listUnwritten;
}

void TempDesignBatch::RemoveOldList() const {
  std::error_code ignored;
  if (std::filesystem::is_regular_file(listPath_, ignored)) (void)platform::RemoveFile(listPath_);
}

void TempDesignBatch::Remove() {
  if (listMade_) (void)design::DeleteTempFile(listPath_);
  for (auto it = designPaths_.rbegin(); it != designPaths_.rend(); ++it) {
    (void)design::DeleteTempFile(*it);
  }
  listPath_.clear();
  listMade_ = false;
  designPaths_.clear();
}

}  // namespace editor
