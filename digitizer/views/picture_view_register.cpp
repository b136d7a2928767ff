// The picture view's outline and registration: the outline traced from a picture, Register
// making a part of the selection, and Auto Register making parts of the whole picture.

#include "digitizer/views/picture_view.h"

#include <algorithm>

#include "design/thread_colors.h"
#include "digitizer/pictures/pixel_image_canvas.h"
#include "digitizer/regions/outline_command.h"
#include "platform/message_box.h"
#include "stitchgen/seamlib.h"

namespace digitizer {

bool BmpViewModel::RenderOutlineForSave() {
  CDib& outline = doc_.OutlinePicture();
  return PrepareOutline(outline);
}

bool BmpViewModel::PrepareOutline(CDib& outline) {
  EnsureBitmaps();
  // White is the monochrome bitmap's background: white pixels are bit 1, every line bit 0.
  const std::size_t rowBytes = static_cast<std::size_t>(CBitMask::PackedRowBytes(workWidth_));
  std::vector<uint8_t> bits(rowBytes * static_cast<std::size_t>(workHeight_), 0);
  bool black = false;
  const std::size_t wholeBytes = static_cast<std::size_t>(workWidth_ / 8);
  for (int y = 0; y < workHeight_; ++y) {
    uint8_t* row = bits.data() + rowBytes * static_cast<std::size_t>(y);
    for (int x = 0; x < workWidth_; ++x) {
      if (line_.At(x, y) == pview_colour::kBackground) {
        row[x >> 3] = static_cast<uint8_t>(row[x >> 3] | (0x80u >> (x & 7)));
      }
    }
    for (std::size_t i = 0; i < wholeBytes && !black; ++i) black = row[i] != 0xFF;
  }
  MakeOutlineDrawing(outline, bits, workWidth_, workHeight_);
  return black;
}

void BmpViewModel::OnTracingOptions() {
  if (const auto chosen = host_.RunTracingOptions(tracing_)) {
    tracing_.sensitivity = ValidSensitivity(chosen->sensitivity);
    tracing_.lineThickness = std::clamp(chosen->lineThickness, kMinLineThickness, kMaxLineThickness);
    tracing_.darkLinesOnly = chosen->darkLinesOnly;
  }
}

// ---------------------------------------------------------------- Register

void BmpViewModel::OnRegister() {
  host_.SetWaitCursor(true);
  selected_ = false;
  CStitchDesign& design = doc_.Design();
  struct Done {
    BmpViewModel& view;
    CStitchDesign& design;
    ~Done() {
      design.SetBusy(false);
      view.host_.SetWaitCursor(false);
    }
  } done{*this, design};

  // Nothing selected: nothing changes, so the parts and stitches are saved as they stand.
  std::vector<uint8_t> bits;
  if (!SelectionBits(bits)) {
    platform::MessageBox(nullptr, kNoPartsSelectedMessage, kAttentionCaption,
                         platform::kMbOk | platform::kMbIconInformation);
    return;
  }
  // A design read with its parts is not added to: Register begins a new design from the
  // region. The user says so first (Return to Edit is the way to add to it), and the read
  // parts and stitches go only once the new part is really made.
  const bool replacesRead = design.EditState() == kPartsRead;
  if (replacesRead && platform::MessageBox(nullptr, kRegisterReplacesPartsMessage, kRegisterReplacesPartsCaption,
                                           platform::kMbYesNo | platform::kMbIconQuestion |
                                               platform::kMbDefButton2) != platform::kIdYes) {
    selected_ = true;
    return;
  }
  design.SetBusy(true);

  if (!stitchRun_) stitchRun_ = std::make_unique<MakeStitchRun>();
  // The parts a remake would make again are the ones a replacing Register deletes.
  if (remake_ && !replacesRead) {
    CStitchDesign::Snapshot before = design.TakeSnapshot();
    if (!host_.RunMakingStitch(*stitchRun_, design)) {
      // Cancelled: the design stays as it was and the region stays selected.
      design.RestoreSnapshot(std::move(before));
      selected_ = true;
      return;
    }
    remake_ = false;
  }
  if (!replacesRead && design.GetPartCount() >= kMaxParts) {
    selected_ = true;
    platform::MessageBox(nullptr, kOverPartsMessage, kAttentionCaption, platform::kMbOk | platform::kMbIconError);
    return;
  }
  int code = design::ThreadIndexToCode(currentColour_);
  if (code <= 0) code = 1;
  uint8_t* mask = nullptr;
  if (currentType_ == kSatinType) {
    SatinSettings entries{};
    if (!host_.RunSatinDialog(bits, workWidth_, workHeight_, entries, satinOption_)) {
      // The region stays selected, so the user may register it again.
      selected_ = true;
      host_.Repaint();
      return;
    }
    if (replacesRead) ClearReadDesign(design);
    mask = design.AddPartWithSettings(static_cast<int16_t>(code), static_cast<uint16_t>(CurrentStitchCode()), entries);
  } else {
    if (replacesRead) ClearReadDesign(design);
    mask = design.AddPart(static_cast<int16_t>(code), static_cast<uint16_t>(CurrentStitchCode()));
  }
  host_.SetModified(true);
  design.SetEditState(kStitchesFromParts);
  MarkRegistered(bits);
  std::copy_n(bits.begin(), std::min(bits.size(), design.MaskBytes()), mask);

  const int32_t stitches = MakeStitchesOfNewPart(design);
  StatusPaneUpdate panes;
  panes.partCount = design.GetPartCount();
  panes.stitchCount = stitches;
  host_.UpdateStatusPanes(panes);
  if (stitches < 0) {
    host_.PostToFrame(frame_message::kStitchError, kPartNotStitched, 0);
  } else if (StSatinFailure() > 0) {
    host_.PostToFrame(frame_message::kStitchError, kSatinColumnsFailed, 0);
  }
  host_.UpdateAllViews();
}

void BmpViewModel::ClearReadDesign(CStitchDesign& design) {
  design.ClearParts();
  design.Clear();
  remake_ = false;
}

// Seamlib keeps one cursor into the record it last wrote. The new part's stitches are appended
// only when that record is this design's and ends with the part before; otherwise (parts added
// elsewhere, a record made afresh) the whole sequence is made again from part 0, so Seamlib
// never writes through a cursor into a record that is gone.
int32_t BmpViewModel::MakeStitchesOfNewPart(CStitchDesign& design) {
  const int last = design.GetPartCount() - 1;
  const design::StitchRecord* record = design.Record();
  const bool continues = last > 0 && record != nullptr && record == sequenceRecord_ &&
                         sequenceParts_ == last && record->PairCount() == sequencePairs_;
  int32_t stitches = -1;
  for (int i = continues ? last : 0; i <= last; ++i) {
    stitches = stitchRun_->GenerateStitches(design, i);
    if (stitches < 0) break;
  }
  sequenceRecord_ = stitches < 0 ? nullptr : design.Record();
  sequenceParts_ = last + 1;
  sequencePairs_ = design.Record() ? design.Record()->PairCount() : 0;
  return stitches;
}

// ---------------------------------------------------------------- outline and Auto Register

void BmpViewModel::DrawPictureIntoFill() {
  EnsureBitmaps();
  fill_.FillRect(0, 0, workWidth_, workHeight_, pview_colour::kBackground);
  PixelImageCanvas canvas(fill_, -kOrigin, -kOrigin);
  const ViewRect& r = placement_;
  if (doc_.PictureStateValue() == kBitmapToTrace) {
    doc_.ImportedPicture().Draw(canvas, r.left, r.top, r.right, r.bottom);
  } else if (doc_.PictureStateValue() == kClipartToTrace) {
    doc_.Clipart().Render(canvas, r.left, r.top, r.right, r.bottom);
  }
}

void BmpViewModel::OnOutline() {
  const int kind = doc_.PictureStateValue();
  if (kind != kBitmapToTrace && kind != kClipartToTrace) return;
  host_.SetWaitCursor(true);
  DrawPictureIntoFill();
  if (!outlineBuilder_) outlineBuilder_ = std::make_unique<OutlineBuilder>(workWidth_, workHeight_);
  const OutlineOptions options{tracing_.sensitivity, tracing_.lineThickness, tracing_.darkLinesOnly};
  RunOutline(fill_, line_, options, *outlineBuilder_, doc_.OutlinePicture());
  doc_.SetPictureState(kNoPictureToTrace);
  placeable_ = false;
  host_.SetWaitCursor(false);
  host_.Repaint();
}

void BmpViewModel::OnPreviewOutline() {
  const int kind = doc_.PictureStateValue();
  if (kind != kBitmapToTrace && kind != kClipartToTrace) return;
  DrawPictureIntoFill();
  if (const auto chosen = host_.RunPreviewOutline(fill_, line_, tracing_)) {
    tracing_.sensitivity = ValidSensitivity(chosen->sensitivity);
    tracing_.lineThickness = std::clamp(chosen->lineThickness, kMinLineThickness, kMaxLineThickness);
    tracing_.darkLinesOnly = chosen->darkLinesOnly;
    OnOutline();
  }
}

void BmpViewModel::OnAutoRegister() {
  const int kind = doc_.PictureStateValue();
  if (kind != kBitmapToTrace && kind != kClipartToTrace) return;
  DrawPictureIntoFill();
  if (!autoRegisterRun_) autoRegisterRun_ = std::make_unique<AutoRegisterRun>(workWidth_, workHeight_);
  if (!stitchRun_) stitchRun_ = std::make_unique<MakeStitchRun>();
  CStitchDesign& stitchDesign = doc_.Design();
  // What a cancel puts back: the run deletes the parts and makes the stitches afresh, and
  // paints the outline into the line bitmap, from which the saved outline picture is made.
  CStitchDesign::Snapshot before = stitchDesign.TakeSnapshot();
  const PixelImage lineBefore = line_;
  DocumentAutoRegisterDesign design(doc_, *stitchRun_);
  AutoRegisterSettings settings;
  settings.outline = {tracing_.sensitivity, tracing_.lineThickness, tracing_.darkLinesOnly};
  const AutoRegisterResult result = host_.RunAutoRegister(*autoRegisterRun_, fill_, line_, design, settings);
  switch (result) {
    case AutoRegisterResult::kOk:
    case AutoRegisterResult::kStitchFailed: {
      // A part whose stitches failed keeps what was made, the document marked changed, and
      // the user is told.
      placeable_ = false;
      host_.SetModified(true);
      StatusPaneUpdate panes;
      panes.partCount = stitchDesign.GetPartCount();
      panes.stitchCount = stitchDesign.GetStitchCount();
      panes.mode = 1;
      host_.UpdateStatusPanes(panes);
      if (result == AutoRegisterResult::kStitchFailed) {
        host_.PostToFrame(frame_message::kStitchError, kPartNotStitched, 0);
      }
      host_.UpdateAllViews();
      break;
    }
    case AutoRegisterResult::kCancelled:
      stitchDesign.RestoreSnapshot(std::move(before));
      line_ = lineBefore;
      DrawPictureIntoFill();
      host_.UpdateAllViews();
      break;
    case AutoRegisterResult::kNotStarted:
      DrawPictureIntoFill();
      break;
  }
  host_.Repaint();
}

// ---------------------------------------------------------------- the real document for Auto Register

void DocumentAutoRegisterDesign::DeleteAllParts() { doc_.Design().ClearParts(); }

bool DocumentAutoRegisterDesign::AddPart(int threadCode, int stitchTypeCode, std::span<const uint8_t> regionMask) {
  CStitchDesign& design = doc_.Design();
  if (design.GetPartCount() >= kMaxParts) return false;
  uint8_t* mask = design.AddPart(static_cast<int16_t>(threadCode), static_cast<uint16_t>(stitchTypeCode));
  std::copy_n(regionMask.begin(), std::min(regionMask.size(), design.MaskBytes()), mask);
  return true;
}

int DocumentAutoRegisterDesign::PartCount() const { return doc_.Design().GetPartCount(); }

int DocumentAutoRegisterDesign::GenerateStitches(int partIndex) {
  return run_.GenerateStitches(doc_.Design(), partIndex);
}

void DocumentAutoRegisterDesign::StoreOutline(std::span<const uint8_t> packedOutline, int width, int height) {
  MakeOutlineDrawing(doc_.OutlinePicture(), packedOutline, width, height);
  doc_.Design().SetEditState(kStitchesFromParts);
  doc_.SetPictureState(kNoPictureToTrace);
}

}  // namespace digitizer
