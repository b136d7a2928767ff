// The picture view's selection: the regions and lines picked out of the drawing, the ones a
// Register has made parts of, and the colour and stitch that the next part gets.

#include "digitizer/views/picture_view.h"

#include <algorithm>
#include <cmath>

#include "digitizer/regions/line_tracer.h"

namespace digitizer {
namespace {

constexpr int kDiagonalWeave = 1;
constexpr int kZigzagLine = 5;
constexpr int kStraightLine = 9;
constexpr int kFirstLineType = 5;

// Tenths of a millimetre of a length typed or spun in 0.1 mm steps. The small allowance keeps
// 2.3 mm at 23 where the binary fraction of 2.3 x 10 falls just below it.
int TenthsOf(double millimetres) { return static_cast<int>(std::floor(millimetres * 10.0 + 1e-6)); }

// The pixels of one colour as a packed mask of the picture's size (bit 1 = that colour), the
// form of a part's region mask; false when there is none.
bool PixelsOf(const PixelImage& image, platform::PaletteColour colour, std::vector<uint8_t>& bits) {
  const std::size_t rowBytes = static_cast<std::size_t>(CBitMask::PackedRowBytes(image.Width()));
  bits.assign(rowBytes * static_cast<std::size_t>(image.Height()), 0);
  bool any = false;
  for (int y = 0; y < image.Height(); ++y) {
    uint8_t* row = bits.data() + rowBytes * static_cast<std::size_t>(y);
    for (int x = 0; x < image.Width(); ++x) {
      if (image.At(x, y) != colour) continue;
      row[x >> 3] = static_cast<uint8_t>(row[x >> 3] | (0x80u >> (x & 7)));
      any = true;
    }
  }
  return any;
}

bool HasPixelOf(const PixelImage& image, platform::PaletteColour colour) {
  for (int y = 0; y < image.Height(); ++y) {
    const auto row = image.Row(y);
    if (std::find(row.begin(), row.end(), colour) != row.end()) return true;
  }
  return false;
}

void PaintBits(PixelImage& image, const std::vector<uint8_t>& bits, platform::PaletteColour colour) {
  const std::size_t rowBytes = static_cast<std::size_t>(CBitMask::PackedRowBytes(image.Width()));
  for (int y = 0; y < image.Height(); ++y) {
    const uint8_t* row = bits.data() + rowBytes * static_cast<std::size_t>(y);
    for (int x = 0; x < image.Width(); ++x) {
      if ((row[x >> 3] & (0x80u >> (x & 7))) != 0) image.Set(x, y, colour);
    }
  }
}

}  // namespace

int StitchCodeOf(const StitchSetting& s) {
  switch (s.fillType) {
    case kDiagonalWeave:
      return (s.customAngle ? s.angle : StitchChoiceModel::kDefaultAngle) * 256 + kDiagonalWeave;
    case kZigzagLine:
      return TenthsOf(s.customWidth ? s.zigzagWidthMm : StitchChoiceModel::kDefaultWidthMm) * 256 + kZigzagLine;
    case kStraightLine:
      return TenthsOf(s.customLength ? s.straightLengthMm : StitchChoiceModel::kDefaultLengthMm) * 256 +
             kStraightLine;
    default:
      return s.fillType;
  }
}

bool BmpViewModel::SelectAt(ViewPixel window, bool select) {
  if (!OutlineShown()) return false;
  const ViewPixel p = PicturePixel(window);
  if (currentType_ > kLastFillType) {
    CLineTracer tracer(line_, workWidth_, workHeight_);
    return tracer.TraceAt(p.x, p.y, select ? pview_colour::kLineSelection : pview_colour::kOutline);
  }
  return floodFill_.Fill(fill_, p.x, p.y, select ? pview_colour::kFillSelection : pview_colour::kBackground,
                         pview_colour::kOutline);
}

void BmpViewModel::OnAllLines() {
  if (!allLinesMode_) {
    allLinesMode_ = true;
    linesTracker_.SetRect(placement_);
    host_.Repaint();
    return;
  }
  const int answer = host_.RunAssignToLines();
  if (answer == 6 || answer == 7) {
    MarkLinesInTracker(answer == 6);
  } else {
    allLinesMode_ = false;
    host_.Repaint();
  }
}

void BmpViewModel::MarkLinesInTracker(bool select) {
  const ViewRect& r = linesTracker_.Rect();
  CLineTracer tracer(line_, workWidth_, workHeight_);
  if (tracer.MarkRect(r.left, r.top, r.right, r.bottom, select)) selected_ = select || AnySelected();
  allLinesMode_ = false;
  host_.Repaint();
}

bool BmpViewModel::AnySelected() const {
  return HasPixelOf(fill_, pview_colour::kFillSelection) || HasPixelOf(line_, pview_colour::kLineSelection);
}

bool BmpViewModel::SelectionBits(std::vector<uint8_t>& bits) const {
  if (currentType_ > kLastFillType) return PixelsOf(line_, pview_colour::kLineSelection, bits);
  return PixelsOf(fill_, pview_colour::kFillSelection, bits);
}

void BmpViewModel::MarkRegistered(const std::vector<uint8_t>& bits) {
  if (currentType_ > kLastFillType) {
    PaintBits(line_, bits, pview_colour::kLineRegistered);
  } else {
    PaintBits(fill_, bits, pview_colour::kFillRegistered);
  }
}

// ---------------------------------------------------------------- stitch settings

int BmpViewModel::CurrentStitchCode() const {
  StitchSetting s = setting_;
  s.fillType = currentType_;
  return StitchCodeOf(s);
}

int BmpViewModel::SettingParameter() const {
  switch (currentType_) {
    case kDiagonalWeave:
      return setting_.customAngle ? setting_.angle : StitchChoiceModel::kDefaultAngle;
    case kZigzagLine:
    case kStraightLine:
      return CurrentStitchCode() >> 8;
    default:
      return 0;
  }
}

StatusPaneUpdate BmpViewModel::SettingPanes() const {
  StatusPaneUpdate panes;
  panes.colour = currentColour_;
  panes.stitchType = currentType_;
  // The angle, or the zigzag width or straight length in 0.1 mm: the pane shows each.
  panes.parameter = SettingParameter();
  return panes;
}

void BmpViewModel::AfterSettingChanged() {
  host_.UpdateStatusPanes(SettingPanes());
  host_.Activate();
  host_.Repaint();
}

void BmpViewModel::SetColorForSelection() {
  StitchSetting start = setting_;
  start.fillType = currentType_;
  start.colourIndex = currentColour_;
  const auto chosen = host_.RunStitchDialog(StitchDialogKind::kThreadColor, start);
  if (chosen) {
    currentColour_ = std::clamp(chosen->colourIndex, 0, StitchChoiceModel::kColourCount - 1);
    (currentType_ > kLastFillType ? lastLineColour_ : lastFillColour_) = currentColour_;
    host_.UpdateStatusPanes(SettingPanes());
    host_.PostToFrame(frame_message::kColorChanged, currentColour_, 0);
  }
  host_.Activate();
  host_.Repaint();
}

void BmpViewModel::SetStitchTypeForSelection() {
  StitchSetting start = setting_;
  start.fillType = currentType_;
  start.colourIndex = currentColour_;
  const auto chosen = host_.RunStitchDialog(StitchDialogKind::kStitch, start);
  if (chosen) {
    setting_ = *chosen;
    currentType_ = std::clamp(chosen->fillType, 0, kStraightLine);
    (currentType_ > kLastFillType ? lastLineType_ : lastFillType_) = currentType_;
    host_.UpdateStatusPanes(SettingPanes());
    host_.PostToFrame(frame_message::kStitchChanged, currentType_, SettingParameter());
  }
  host_.Activate();
  host_.Repaint();
}

void BmpViewModel::OnFill() {
  StitchSetting start = setting_;
  start.fillType = lastFillType_;
  start.colourIndex = lastFillColour_;
  const auto chosen = host_.RunStitchDialog(StitchDialogKind::kFill, start);
  if (chosen) {
    currentColour_ = lastFillColour_ = std::clamp(chosen->colourIndex, 0, StitchChoiceModel::kColourCount - 1);
    currentType_ = lastFillType_ = std::clamp(chosen->fillType, 0, kLastFillType);
    setting_.angle = chosen->angle;
    setting_.customAngle = chosen->customAngle;
    host_.UpdateStatusPanes(SettingPanes());
    host_.PostToFrame(frame_message::kColorChanged, currentColour_, 0);
    host_.PostToFrame(frame_message::kStitchChanged, currentType_, SettingParameter());
  }
  host_.Activate();
  host_.Repaint();
}

void BmpViewModel::OnLine() {
  StitchSetting start = setting_;
  start.fillType = lastLineType_;
  start.colourIndex = lastLineColour_;
  const auto chosen = host_.RunStitchDialog(StitchDialogKind::kLine, start);
  if (chosen) {
    currentColour_ = lastLineColour_ = std::clamp(chosen->colourIndex, 0, StitchChoiceModel::kColourCount - 1);
    currentType_ = lastLineType_ = std::clamp(chosen->fillType, kFirstLineType, kStraightLine);
    setting_.zigzagWidthMm = chosen->zigzagWidthMm;
    setting_.customWidth = chosen->customWidth;
    setting_.straightLengthMm = chosen->straightLengthMm;
    setting_.customLength = chosen->customLength;
    host_.UpdateStatusPanes(SettingPanes());
    host_.PostToFrame(frame_message::kColorChanged, currentColour_, 0);
    host_.PostToFrame(frame_message::kStitchChanged, currentType_, SettingParameter());
  }
  host_.Activate();
  host_.Repaint();
}

}  // namespace digitizer
