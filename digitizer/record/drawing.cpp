#include "digitizer/record/drawing.h"

#include <algorithm>
#include <memory>

#include "design/stitch_stream.h"
#include "design/thread_colors.h"

namespace digitizer {

namespace {

int Scaled(int v, int zoom) { return v * zoom / kFullZoom; }

bool Drawable(const CStitchDesign& design) {
  const design::StitchRecord* record = design.Record();
  return !design.Busy() && record != nullptr && design.Error() == kDesignOk && record->ColourCount() >= 1 &&
         record->ColourCount() <= design::kMaxColours;
}

}  // namespace

void WalkDesignSteps(std::span<const uint8_t> stitches, int32_t maxPairs, int colourCount,
                     int startX, int startY, const std::function<void(const StitchStep&)>& step) {
  if (maxPairs <= 0 || colourCount <= 0) return;
  const std::size_t limit =
      std::min(stitches.size(), 2 * static_cast<std::size_t>(maxPairs));
  int x = startX;
  int y = startY;
  int block = 0;
  // Jumps at the start of a block only move the pen; after a jump run the first plain pair is
  // the landing, a move the machine makes without sewing.
  bool blockStart = true;
  bool landingPending = false;
  step({StitchStepKind::kBlockStart, 0, x, y, x, y});
  std::size_t p = 0;
  while (p + 2 <= limit) {
    const uint8_t* pair = &stitches[p];
    const uint8_t b = pair[1];
    if (!design::IsControl(pair)) {
      const int nx = x + design::PairDx(pair);
      const int ny = y - design::PairDy(pair);
      StitchStepKind kind = StitchStepKind::kSew;
      if (landingPending) kind = blockStart ? StitchStepKind::kBlockMove : StitchStepKind::kJump;
      step({kind, block, x, y, nx, ny});
      if (kind == StitchStepKind::kSew) blockStart = false;
      landingPending = false;
      x = nx;
      y = ny;
      p += 2;
      continue;
    }
    if (b == design::kEnd) return;
    // The second jump code is read like the first: its move pair follows, so skipping only
    // the control pair would draw the move as a stitch.
    if (b == design::kColourChange || design::IsJumpCode(b)) {
      if (p + 4 > limit) return;
      const int dx = design::PairDx(pair + 2);
      const int dy = design::PairDy(pair + 2);
      const int nx = x + dx;
      const int ny = y - dy;
      if (b == design::kColourChange) {
        if (block + 1 >= colourCount) return;
        ++block;
        blockStart = true;
        step({StitchStepKind::kBlockStart, block, x, y, x, y});
        step({StitchStepKind::kBlockMove, block, x, y, nx, ny});
      } else if (design::IsSewnLongStitchMove(dx, dy)) {
        step({StitchStepKind::kSew, block, x, y, nx, ny});
        blockStart = false;
        landingPending = false;
      } else {
        step({blockStart ? StitchStepKind::kBlockMove : StitchStepKind::kJump, block, x, y, nx, ny});
        landingPending = true;
      }
      x = nx;
      y = ny;
      p += 4;
      continue;
    }
    p += 2;  // a marker or an unknown code: no pair follows
  }
}

platform::PaletteColour BlockColour(const design::StitchRecord& record, int block) {
  return design::GetThreadColor(record.ThreadCode(block));
}

void DrawHoopFrame(const CStitchDesign& design, platform::Canvas& canvas, int zoom) {
  if (!Drawable(design)) return;
  canvas.SetPen(design.IsInsideHoop() ? kHoopInsideGrey : kHoopOutsideRed, 0);
  canvas.Rectangle({0, 0, Scaled(design.WorkWidth() * 5 / 2, zoom), Scaled(design.WorkHeight() * 5 / 2, zoom)});
}

void DrawStitches(const StitchesToDraw& stitches, platform::Canvas& canvas, int zoom, int penWidth) {
  if (stitches.colours.empty()) return;
  const int width = (zoom == kFullZoom && penWidth == 0) ? kFullZoomPenWidth : penWidth;
  platform::PaletteColour colour = stitches.colours[0];
  canvas.SetPen(colour, width);
  // Connected stitches of one pen go to the canvas as runs: one call for many lines, each
  // stroked as a line of its own.
  constexpr std::size_t kRunLength = 512;
  std::vector<platform::CanvasPoint> run;
  run.reserve(kRunLength);
  platform::CanvasPoint at{Scaled(stitches.startX, zoom), Scaled(stitches.startY, zoom)};
  auto flush = [&] {
    if (run.size() >= 2) canvas.LineRun(run);
    run.clear();
  };
  auto lineTo = [&](platform::CanvasPoint to) {
    if (run.size() >= kRunLength) flush();
    if (run.empty()) run.push_back(at);
    run.push_back(to);
    at = to;
  };
  // A line wholly outside the part being painted changes no pixel: the pen only moves.
  const platform::CanvasRect clip = canvas.ClipBox();
  const int reach = width / 2 + 2;
  auto outside = [&](platform::CanvasPoint to) {
    return std::max(at.x, to.x) + reach < clip.left || std::min(at.x, to.x) - reach >= clip.right ||
           std::max(at.y, to.y) + reach < clip.top || std::min(at.y, to.y) - reach >= clip.bottom;
  };
  WalkDesignSteps(stitches.stitches, stitches.pairs, static_cast<int>(stitches.colours.size()), stitches.startX,
                  stitches.startY, [&](const StitchStep& s) {
                    const platform::CanvasPoint to{Scaled(s.toX, zoom), Scaled(s.toY, zoom)};
                    if ((s.kind == StitchStepKind::kSew || s.kind == StitchStepKind::kJump) && outside(to)) {
                      flush();
                      at = to;
                      return;
                    }
                    switch (s.kind) {
                      case StitchStepKind::kBlockStart:
                        flush();
                        colour = stitches.colours[s.block];
                        canvas.SetPen(colour, width);
                        return;
                      case StitchStepKind::kSew:
                        lineTo(to);
                        break;
                      case StitchStepKind::kBlockMove:
                        flush();
                        at = to;
                        break;
                      case StitchStepKind::kJump:
                        flush();
                        canvas.SetPen(colour, 0, platform::PenStyle::kDotted);
                        canvas.MoveTo(at.x, at.y);
                        canvas.LineTo(to.x, to.y);
                        canvas.SetPen(colour, width);
                        at = to;
                        break;
                    }
                  });
  flush();
}

namespace {

// The colours of the record's blocks, 1..78 of them.
std::vector<platform::PaletteColour> BlockColours(const design::StitchRecord& record) {
  std::vector<platform::PaletteColour> colours;
  for (int block = 0; block < record.ColourCount(); ++block) colours.push_back(BlockColour(record, block));
  return colours;
}

// The stitch bytes a walk of the record may read.
std::span<const uint8_t> WalkedStitches(const design::StitchRecord& record) {
  const std::size_t pairs = static_cast<std::size_t>(std::max<int32_t>(record.PairCount(), 0));
  return record.StitchArea().first(std::min(record.StitchRoom(), 2 * pairs));
}

}  // namespace

platform::DesignDraw DetachedStitchDrawing(const CStitchDesign& design, int zoom, int penWidth) {
  struct Copy {
    std::vector<uint8_t> stitches;
    int32_t pairs = 0;
    std::vector<platform::PaletteColour> colours;
    int startX = 0, startY = 0;
  };
  auto copy = std::make_shared<Copy>();
  if (Drawable(design)) {
    const design::StitchRecord& record = *design.Record();
    const std::span<const uint8_t> walked = WalkedStitches(record);
    copy->stitches.assign(walked.begin(), walked.end());
    copy->pairs = record.PairCount();
    copy->colours = BlockColours(record);
    copy->startX = design.WorkWidth() * 5 / 4;
    copy->startY = design.WorkHeight() * 5 / 4;
  }
  return [copy, zoom, penWidth](platform::Canvas& canvas) {
    DrawStitches({copy->stitches, copy->pairs, copy->colours, copy->startX, copy->startY}, canvas, zoom, penWidth);
  };
}

int DrawStitchDesign(CStitchDesign& design, platform::Canvas& canvas, int zoom, int penWidth, bool withFrame) {
  const design::StitchRecord* record = design.Record();
  if (design.Busy() || record == nullptr || design.Error() != kDesignOk) return 0;
  const int colourCount = record->ColourCount();
  if (colourCount < 1 || colourCount > design::kMaxColours) return -1;
  const std::vector<platform::PaletteColour> colours = BlockColours(*record);
  DrawStitches({WalkedStitches(*record), record->PairCount(), colours, design.WorkWidth() * 5 / 4,
                design.WorkHeight() * 5 / 4},
               canvas, zoom, penWidth);
  if (withFrame) DrawHoopFrame(design, canvas, zoom);
  return 0;
}

}  // namespace digitizer
