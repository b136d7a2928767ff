// The picture view's mouse: zoom clicks, the trackers that place a picture or gather lines, and
// the pencil and eraser.

#include "digitizer/views/picture_view.h"

#include <algorithm>

namespace digitizer {

ViewPixel BmpViewModel::PicturePixel(ViewPixel window) const {
  const ViewPixel scroll = host_.ScrollPosition();
  return {(window.x + scroll.x - kOrigin) / zoom_, (window.y + scroll.y - kOrigin) / zoom_};
}

bool BmpViewModel::OutlineShown() const {
  return doc_.OutlinePicture().HasHeader() || doc_.Clipart().GetDataSize() > 0 || drawn_;
}

void BmpViewModel::ZoomClick(ViewPixel window, bool in) {
  const ViewPixel picture = PicturePixel(window);
  zoom_ = in ? std::min(zoom_ + 1, kMaxZoom) : std::max(zoom_ - 1, 1);
  SetScrollSizes();
  const ViewPixel client = host_.ClientSize();
  const int totalX = zoom_ * (workWidth_ + 5);
  const int totalY = zoom_ * (workHeight_ + 5);
  ViewPixel scroll;
  scroll.x = client.x < totalX ? std::max(0, picture.x * zoom_ - window.x) : 0;
  scroll.y = client.y < totalY ? std::max(0, picture.y * zoom_ - window.y) : 0;
  host_.ScrollTo(scroll);
  host_.Repaint();
}

void BmpViewModel::OnLeftButtonDown(ViewPixel window) {
  if (zoomMode_) {
    ZoomClick(window, true);
    return;
  }
  const ViewPixel scroll = host_.ScrollPosition();
  const int cx = window.x + scroll.x;
  const int cy = window.y + scroll.y;
  if (placeable_ && zoom_ == 1) {
    if (pictureTracker_.Begin(cx, cy)) host_.CaptureMouse(captured_ = true);
    return;
  }
  if (allLinesMode_ && zoom_ == 1) {
    if (linesTracker_.Begin(cx, cy)) host_.CaptureMouse(captured_ = true);
    return;
  }
  if (tool_ != DrawingTool::kNone && drawTool_) {
    host_.CaptureMouse(captured_ = true);
    const ViewScroll vs{scroll.x, scroll.y, zoom_};
    const ViewPoint at{window.x, window.y};
    const RepaintRect r = tool_ == DrawingTool::kEraser ? drawTool_->EraserDot(at, vs) : drawTool_->PencilDot(at, vs);
    host_.RepaintRect(r.left, r.top, r.right, r.bottom);
    return;
  }
  if (SelectAt(window, true)) {
    selected_ = true;
    host_.Repaint();
  }
}

void BmpViewModel::OnRightButtonDown(ViewPixel window) {
  if (zoomMode_) {
    ZoomClick(window, false);
    return;
  }
  if (placeable_ || allLinesMode_) return;  // a tracker is shown
  if (tool_ != DrawingTool::kNone && drawTool_) {
    host_.CaptureMouse(captured_ = true);
    const ViewPixel scroll = host_.ScrollPosition();
    const RepaintRect r = drawTool_->WhiteDot({window.x, window.y}, {scroll.x, scroll.y, zoom_});
    host_.RepaintRect(r.left, r.top, r.right, r.bottom);
    return;
  }
  if (SelectAt(window, false)) {
    // Register follows what is still selected: a right click may have taken the last region.
    selected_ = AnySelected();
    host_.Repaint();
  }
}

void BmpViewModel::OnMouseMove(ViewPixel window, bool leftHeld) {
  if (!captured_) return;
  const ViewPixel scroll = host_.ScrollPosition();
  if (pictureTracker_.Dragging() || linesTracker_.Dragging()) {
    RectTracker& tracker = pictureTracker_.Dragging() ? pictureTracker_ : linesTracker_;
    tracker.Drag(window.x + scroll.x, window.y + scroll.y);
    host_.Repaint();
    return;
  }
  if (tool_ == DrawingTool::kNone || !drawTool_) return;
  const ViewScroll vs{scroll.x, scroll.y, zoom_};
  const ViewPoint at{window.x, window.y};
  RepaintRect r;
  if (leftHeld && tool_ == DrawingTool::kEraser) {
    r = drawTool_->EraserLine(at, vs);
  } else if (leftHeld) {
    r = drawTool_->PencilLine(at, vs);
    drawn_ = true;
  } else {
    r = drawTool_->WhiteLine(at, vs);
  }
  host_.RepaintRect(r.left, r.top, r.right, r.bottom);
}

void BmpViewModel::OnButtonUp(ViewPixel) {
  if (pictureTracker_.Dragging()) {
    pictureTracker_.End();
    placement_ = pictureTracker_.Rect();
    host_.Repaint();
  } else if (linesTracker_.Dragging()) {
    linesTracker_.End();
    host_.Repaint();
  }
  if (captured_) host_.CaptureMouse(captured_ = false);
}

PictureCursor BmpViewModel::CursorAt(ViewPixel window) const {
  if (zoomMode_) return PictureCursor::kZoom;
  const RectTracker* tracker = placeable_ && zoom_ == 1 ? &pictureTracker_
                               : allLinesMode_ && zoom_ == 1 ? &linesTracker_
                                                             : nullptr;
  if (tracker) {
    const ViewPixel scroll = host_.ScrollPosition();
    switch (tracker->HitTest(window.x + scroll.x, window.y + scroll.y)) {
      case TrackerHit::kTopLeft:
      case TrackerHit::kBottomRight:
        return PictureCursor::kSizeDiagonal;
      case TrackerHit::kTopRight:
      case TrackerHit::kBottomLeft:
        return PictureCursor::kSizeAntiDiagonal;
      case TrackerHit::kTop:
      case TrackerHit::kBottom:
        return PictureCursor::kSizeVertical;
      case TrackerHit::kLeft:
      case TrackerHit::kRight:
        return PictureCursor::kSizeHorizontal;
      case TrackerHit::kMove:
        return PictureCursor::kMove;
      case TrackerHit::kNone:
        break;
    }
    return PictureCursor::kArrow;
  }
  if (tool_ == DrawingTool::kPencil) return PictureCursor::kPencil;
  if (tool_ == DrawingTool::kEraser) {
    return eraserSize_ == 1   ? PictureCursor::kEraserSmall
           : eraserSize_ == 3 ? PictureCursor::kEraserLarge
                              : PictureCursor::kEraserMedium;
  }
  return PictureCursor::kArrow;
}

}  // namespace digitizer
