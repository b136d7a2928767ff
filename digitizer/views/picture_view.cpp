// The picture view: the bitmaps it draws on as the document changes, its zoom, the command
// routing and the clipboard. Its mouse, selection, and outline and registration stand in
// picture_view_drawing.cpp, picture_view_selection.cpp and picture_view_register.cpp.

#include "digitizer/views/picture_view.h"

#include <algorithm>

#include "digitizer/pictures/pixel_image_canvas.h"
#include "digitizer/views/picture_view_commands.h"

namespace digitizer {
namespace {

namespace cmd = pview_cmd;

}  // namespace

ViewRect FitPlacement(int width, int height, int workWidth, int workHeight) {
  constexpr int o = BmpViewModel::kOrigin;
  if (width <= 0 || height <= 0 || workWidth <= 0 || workHeight <= 0) {
    return {o, o, o + workWidth, o + workHeight};
  }
  if (width == workWidth && height == workHeight) return {o, o, width + o, height + o};
  const double rx = static_cast<double>(width) / workWidth;
  const double ry = static_cast<double>(height) / workHeight;
  if (rx <= 1.0 && ry <= 1.0) {
    const int left = (workWidth - width) / 2 + o;
    const int top = (workHeight - height) / 2 + o;
    return {left, top, left + width, top + height};
  }
  if (rx >= ry) {
    const int h = static_cast<int>(height / rx);
    const int top = (workHeight - h) / 2 + o;
    return {o, top, o + workWidth, top + h};
  }
  const int w = static_cast<int>(width / ry);
  const int left = (workWidth - w) / 2 + o;
  return {left, o, left + w, o + workHeight};
}

BmpViewModel::BmpViewModel(CImportDoc& doc, PictureViewHost& host) : doc_(doc), host_(host) {}

BmpViewModel::~BmpViewModel() = default;

// ---------------------------------------------------------------- document updates

void BmpViewModel::EnsureBitmaps() {
  if (fill_.Width() == workWidth_ && fill_.Height() == workHeight_ && line_.Width() == workWidth_ &&
      line_.Height() == workHeight_) {
    return;
  }
  fill_ = PixelImage(workWidth_, workHeight_, pview_colour::kBackground);
  line_ = PixelImage(workWidth_, workHeight_, pview_colour::kBackground);
  drawTool_ = std::make_unique<CDrawTool>(fill_, line_);
  drawTool_->SetEraserSize(eraserSize_);
  outlineBuilder_.reset();
  autoRegisterRun_.reset();
}

void BmpViewModel::SetScrollSizes() {
  host_.SetScrollSize(zoom_ * (workWidth_ + 5), zoom_ * (workHeight_ + 5));
}

void BmpViewModel::OnUpdate() {
  zoomMode_ = false;
  zoom_ = 1;
  placement_ = {kOrigin, kOrigin, kOrigin + workWidth_, kOrigin + workHeight_};
  placeable_ = false;
  allLinesMode_ = false;
  tool_ = DrawingTool::kNone;
  selected_ = false;
  SetScrollSizes();
  EnsureBitmaps();
  host_.Repaint();
}

void BmpViewModel::OnInitialUpdate() {
  OnUpdate();
  ResetPicture();
  selected_ = false;
  drawn_ = false;
}

void BmpViewModel::ResetPicture() {
  EnsureBitmaps();
  fill_.FillRect(0, 0, workWidth_, workHeight_, pview_colour::kBackground);
  line_.FillRect(0, 0, workWidth_, workHeight_, pview_colour::kBackground);
  CDib& outline = doc_.OutlinePicture();
  if (outline.HasHeader()) {
    const CDib::Dimensions size = outline.GetDimensions();
    const int left = std::max(0, (workWidth_ - size.width) / 2);
    const int top = std::max(0, (workHeight_ - size.height) / 2);
    for (PixelImage* image : {&fill_, &line_}) {
      PixelImageCanvas canvas(*image, 0, 0);
      outline.Draw(canvas, left, top, left + size.width, top + size.height);
    }
  }
  StatusPaneUpdate panes;
  panes.partCount = doc_.Design().GetPartCount();
  if (doc_.HasStitches()) panes.stitchCount = doc_.Design().GetStitchCount();
  host_.UpdateStatusPanes(panes);
  host_.Repaint();
}

void BmpViewModel::SetDrawingSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  workWidth_ = width;
  workHeight_ = height;
  fill_ = PixelImage();
  line_ = PixelImage();
  drawTool_.reset();
}

void BmpViewModel::ToggleZoomMode() {
  tool_ = DrawingTool::kNone;
  zoomMode_ = !zoomMode_;
}

void BmpViewModel::SetZoomFactor(int zoom) {
  zoom_ = std::clamp(zoom, 1, kMaxZoom);
  SetScrollSizes();
  host_.Repaint();
}

void BmpViewModel::FitPicture(int width, int height) {
  placeable_ = true;
  placement_ = FitPlacement(width, height, workWidth_, workHeight_);
  pictureTracker_.SetRect(placement_);
}

// ---------------------------------------------------------------- commands

platform::CommandState BmpViewModel::QueryCommand(int id) const {
  const int kind = doc_.PictureStateValue();
  const bool picture = kind == kBitmapToTrace || kind == kClipartToTrace;
  const bool drawingTools = kind == kNoPictureToTrace && !zoomMode_ && !placeable_;
  const bool hasDrawing = doc_.OutlinePicture().HasHeader() || drawn_;
  switch (id) {
    case cmd::kEditPaste:
      return {true, host_.ClipboardHasPicture(), false};
    case cmd::kEditCopy:
    case cmd::kEditCut:
      return {true, hasDrawing, false};
    case cmd::kRegister:
      return {true, selected_, false};
    case cmd::kOutline:
    case cmd::kAutoRegister:
      return {true, picture, false};
    case cmd::kPreviewOutline:
    case cmd::kTracingOptions:
    case cmd::kFill:
    case cmd::kLine:
    case cmd::kColor:
    case cmd::kStitch:
      return {true, true, false};
    case cmd::kPencil:
      return {true, drawingTools, tool_ == DrawingTool::kPencil};
    case cmd::kEraser:
      return {true, drawingTools, tool_ == DrawingTool::kEraser};
    case cmd::kEraserSmall:
    case cmd::kEraserMedium:
    case cmd::kEraserLarge:
      return {true, true, eraserSize_ == id - cmd::kEraserSmall + 1};
    case cmd::kAllLines:
      return {true,
              hasDrawing && kind == kNoPictureToTrace && currentType_ > kLastFillType && zoom_ == 1 && !zoomMode_,
              allLinesMode_};
    case cmd::kAllLinesSelect:
    case cmd::kAllLinesUndo:
    case cmd::kAllLinesCancel:
      return {true, allLinesMode_, false};
    default:
      return {};
  }
}

void BmpViewModel::RunCommand(int id) {
  switch (id) {
    case cmd::kEditPaste: OnPaste(); break;
    case cmd::kEditCopy: OnCopy(); break;
    case cmd::kEditCut: OnCut(); break;
    case cmd::kRegister: OnRegister(); break;
    case cmd::kOutline: OnOutline(); break;
    case cmd::kAutoRegister: OnAutoRegister(); break;
    case cmd::kPreviewOutline: OnPreviewOutline(); break;
    case cmd::kTracingOptions: OnTracingOptions(); break;
    case cmd::kFill: OnFill(); break;
    case cmd::kLine: OnLine(); break;
    case cmd::kColor: SetColorForSelection(); break;
    case cmd::kStitch: SetStitchTypeForSelection(); break;
    case cmd::kPencil:
      tool_ = tool_ == DrawingTool::kPencil ? DrawingTool::kNone : DrawingTool::kPencil;
      break;
    case cmd::kEraser:
      tool_ = tool_ == DrawingTool::kEraser ? DrawingTool::kNone : DrawingTool::kEraser;
      break;
    case cmd::kEraserSmall:
    case cmd::kEraserMedium:
    case cmd::kEraserLarge:
      eraserSize_ = id - cmd::kEraserSmall + 1;
      if (drawTool_) drawTool_->SetEraserSize(eraserSize_);
      break;
    case cmd::kAllLines: OnAllLines(); break;
    case cmd::kAllLinesSelect:
      MarkLinesInTracker(true);
      break;
    case cmd::kAllLinesUndo:
      MarkLinesInTracker(false);
      break;
    case cmd::kAllLinesCancel:
      allLinesMode_ = false;
      host_.Repaint();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- clipboard

void BmpViewModel::OnPaste() {
  // Cancel on the save question stops the paste with nothing changed.
  if (!host_.AskSaveModified()) return;
  host_.SetWaitCursor(true);
  int kind = kNoPictureToTrace;
  if (const auto dib = host_.ClipboardDib(); dib && doc_.ImportedPicture().AttachMemory(*dib)) {
    doc_.Clipart().Clear();
    kind = kBitmapToTrace;
  } else if (const auto meta = host_.ClipboardMetafile()) {
    const ClipboardMetafile picture{meta->mapMode, meta->xExtent, meta->yExtent, meta->bits};
    if (doc_.Clipart().CopyFrom(picture)) {
      doc_.ImportedPicture().Empty();
      kind = kClipartToTrace;
    }
  }
  doc_.SetPictureState(kind);
  if (kind != kNoPictureToTrace) {
    StartFreshDesign();
    host_.UpdateAllViews();
    if (kind == kBitmapToTrace) {
      const CDib::Dimensions size = doc_.ImportedPicture().GetDimensions();
      FitPicture(size.width, size.height);
    } else {
      const CClipart::Size size = doc_.Clipart().GetSize();
      FitPicture(size.width, size.height);
    }
    host_.SetModified(false);
    placeable_ = true;
  } else {
    placeable_ = false;
  }
  host_.SetWaitCursor(false);
  host_.Repaint();
}

void BmpViewModel::StartFreshDesign() {
  doc_.StartFreshDesign();
  remake_ = false;
  sequenceRecord_ = nullptr;
  sequenceParts_ = 0;
  sequencePairs_ = 0;
  // The old drawing and its selection go with the old design: Register waits for the new
  // picture's outline.
  ResetPicture();
  selected_ = false;
  drawn_ = false;
  StatusPaneUpdate panes;
  panes.mode = 0;
  panes.stitchCount = 0;
  host_.UpdateStatusPanes(panes);
}

void BmpViewModel::OnCopy() {
  RenderOutlineForSave();
  const CDib& outline = doc_.OutlinePicture();
  if (!outline.HasHeader()) return;
  std::vector<uint8_t> packed(outline.Header().begin(), outline.Header().end());
  packed.insert(packed.end(), outline.ImageBits().begin(), outline.ImageBits().end());
  host_.SetClipboardDib(packed);
}

void BmpViewModel::OnCut() {
  OnCopy();
  doc_.ImportedPicture().Empty();
  EnsureBitmaps();
  fill_.FillRect(0, 0, workWidth_, workHeight_, pview_colour::kBackground);
  host_.Repaint();
}

}  // namespace digitizer
