#include "platform/ui/design_image_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QPaintEngine>
#include <QThread>

#include "platform/ui/qt_canvas.h"

namespace platform_ui {

namespace {

// Takes in every point a drawing reaches, with the widest pen's reach around it.
class BoundsCanvas : public platform::Canvas {
 public:
  void SetPen(platform::PaletteColour, int width, platform::PenStyle) override { reach_ = std::max(reach_, width / 2 + 1); }
  void MoveTo(int x, int y) override { Take(x, y); }
  void LineTo(int x, int y) override { Take(x, y); }
  void Polyline(std::span<const platform::CanvasPoint> points) override {
    for (const auto& p : points) Take(p.x, p.y);
  }
  void Rectangle(const platform::CanvasRect& r) override {
    Take(r.left, r.top);
    Take(r.right, r.bottom);
  }
  void FillRect(const platform::CanvasRect& r, platform::PaletteColour) override { Rectangle(r); }
  void Text(int x, int y, const std::string&, platform::PaletteColour) override { Take(x, y); }

  bool Empty() const { return empty_; }
  QRect Bounds() const { return QRect(QPoint(left_ - reach_, top_ - reach_), QPoint(right_ + reach_, bottom_ + reach_)); }

 private:
  void Take(int x, int y) {
    if (empty_) {
      left_ = right_ = x, top_ = bottom_ = y;
      empty_ = false;
      return;
    }
    left_ = std::min(left_, x), right_ = std::max(right_, x);
    top_ = std::min(top_, y), bottom_ = std::max(bottom_, y);
  }
  bool empty_ = true;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  int reach_ = 1;
};

qint64 Bytes(const QImage& image) { return image.sizeInBytes(); }

// The whole screen pixel nearest to where the window's origin falls.
QPoint WholeOrigin(const QTransform& device) {
  return {static_cast<int>(std::lround(device.dx())), static_cast<int>(std::lround(device.dy()))};
}

// Scales and fractions computed anew at each paint differ only in their last bits.
bool Near(qreal a, qreal b) { return std::abs(a - b) < 1e-6; }

// Draws onto a transparent image of the screen pixels `area` (from the window's origin at the
// nearest whole pixel), reusing the image when it has that size already.
void DrawOnImage(QImage& image, const QRect& area, const QTransform& toScreen, const platform::DesignDraw& draw) {
  if (image.size() != area.size() || image.format() != QImage::Format_ARGB32_Premultiplied) {
    image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
  }
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setWorldTransform(toScreen * QTransform::fromTranslate(-area.left(), -area.top()));
  QtCanvas canvas(painter);
  draw(canvas);
}

}  // namespace

bool DesignImageCache::Placement::operator==(const Placement& o) const {
  return Near(scaleX, o.scaleX) && Near(scaleY, o.scaleY) && Near(phaseX, o.phaseX) && Near(phaseY, o.phaseY);
}

DesignImageCache::DesignImageCache() : handover_(std::make_shared<Handover>()) {
  workers_.setMaxThreadCount(std::max(1, std::min(4, QThread::idealThreadCount() / 2)));
  bandWorkers_.setMaxThreadCount(std::max(1, std::min(3, QThread::idealThreadCount() - 1)));
}

// The pool waits for its workers; what they made is dropped with the handover.
DesignImageCache::~DesignImageCache() {
  workers_.waitForDone();
  bandWorkers_.waitForDone();
}

void DesignImageCache::BeginPaint(QPainter& painter) {
  painter_ = &painter;
  ++paint_;
  TakeMade();
}

void DesignImageCache::EndPaint() {
  painter_ = nullptr;
  KeepWithinBound();
}

void DesignImageCache::Clear() {
  entries_.clear();
  making_.clear();
  bytes_ = 0;
  // Images still being made are for drawings no longer wanted.
  handover_ = std::make_shared<Handover>();
}

void DesignImageCache::WaitForDrawings() { workers_.waitForDone(); }

void DesignImageCache::Forget(const void* identity) {
  const auto it = entries_.find(identity);
  if (it == entries_.end()) return;
  bytes_ -= Bytes(it->second.image);
  entries_.erase(it);
}

void DesignImageCache::Keep(const void* identity, Entry entry) {
  Forget(identity);
  entry.paint = paint_;
  bytes_ += Bytes(entry.image);
  entries_.emplace(identity, std::move(entry));
}

void DesignImageCache::TakeMade() {
  std::vector<Made> made;
  {
    const std::lock_guard lock(handover_->mutex);
    made.swap(handover_->made);
  }
  // Once kept images arrive, the paints are made from them: the bands' pixels go.
  if (!made.empty()) bands_.clear();
  for (Made& m : made) {
    const auto wanted = making_.find(m.identity);
    // Only the look and placement last asked for: an older one was overtaken by an edit, a
    // zoom or a move to another screen.
    if (wanted == making_.end() || wanted->second.look != m.entry.look ||
        !(wanted->second.placement == m.entry.placement)) {
      continue;
    }
    making_.erase(wanted);
    Keep(m.identity, std::move(m.entry));
  }
}

void DesignImageCache::KeepWithinBound() {
  if (bytes_ <= kMaxBytes) return;
  // What the last paint did not show goes first, then the largest.
  std::vector<std::pair<const void*, const Entry*>> order;
  for (const auto& [id, e] : entries_) order.emplace_back(id, &e);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    if (a.second->paint != b.second->paint) return a.second->paint < b.second->paint;
    return Bytes(a.second->image) > Bytes(b.second->image);
  });
  for (const auto& [id, e] : order) {
    if (bytes_ <= kMaxBytes) break;
    Forget(id);
  }
}

DesignImageCache::Entry DesignImageCache::Make(const platform::DesignDrawing& drawing,
                                               const platform::DesignDraw& draw, Placement placement, qreal ratio) {
  Entry e;
  e.look = drawing.look;
  e.startX = drawing.startX;
  e.startY = drawing.startY;
  e.placement = placement;
  BoundsCanvas measure;
  draw(measure);
  if (measure.Empty()) {
    e.image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    e.image.fill(Qt::transparent);
    return e;
  }
  // Logical pixels to screen pixels, from the window's origin at the nearest whole pixel.
  const QTransform toScreen(placement.scaleX, 0, 0, placement.scaleY, placement.phaseX, placement.phaseY);
  // With a pixel more round it for what rounding puts on the far side.
  const QRect bounds = toScreen.mapRect(QRectF(measure.Bounds())).toAlignedRect().adjusted(-1, -1, 1, 1);
  if (static_cast<qint64>(bounds.width()) * bounds.height() > kMaxImagePixels) return e;
  e.origin = bounds.topLeft();
  DrawOnImage(e.image, bounds, toScreen, draw);
  // Tagged once drawn: a painter on a tagged image would scale by the ratio again.
  e.image.setDevicePixelRatio(ratio);
  return e;
}

void DesignImageCache::DrawEntry(const Entry& e, const platform::DesignDrawing& drawing) {
  // Moved by the whole pixels the pen's first point moved, on the screen's scale.
  const QPoint shift(static_cast<int>(drawing.startX) - static_cast<int>(e.startX),
                     static_cast<int>(drawing.startY) - static_cast<int>(e.startY));
  const QTransform device = painter_->deviceTransform();
  const QPoint at = WholeOrigin(device) + e.origin +
                    QPoint(static_cast<int>(std::lround(shift.x() * e.placement.scaleX)),
                           static_cast<int>(std::lround(shift.y() * e.placement.scaleY)));
  // The image is in screen pixels already: it is copied pixel for pixel, in screen pixels.
  painter_->save();
  painter_->setWorldTransform(device.inverted() * painter_->worldTransform());
  painter_->drawImage(QRectF(at, e.image.size()), e.image, QRectF(e.image.rect()));
  painter_->restore();
}

bool DesignImageCache::DrawInSight(const platform::DesignDraw& draw, Placement placement) {
  // The device the pixels go to: a window rendered into an image paints that image.
  const QPaintEngine* engine = painter_->paintEngine();
  const QPaintDevice* device = engine != nullptr ? engine->paintDevice() : painter_->device();
  if (device == nullptr) return false;
  const QTransform toDevice = painter_->deviceTransform();
  // Images and pixmaps count their device pixels, windows their logical ones.
  const bool counted = device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap;
  const qreal deviceRatio = counted ? 1.0 : device->devicePixelRatioF();
  QRect sight(0, 0, static_cast<int>(std::ceil(device->width() * deviceRatio)),
              static_cast<int>(std::ceil(device->height() * deviceRatio)));
  if (painter_->hasClipping()) {
    sight &= toDevice.mapRect(painter_->clipBoundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
  }
  if (sight.isEmpty()) return true;
  // In screen pixels from the whole pixel nearest to the window's origin, as kept images are.
  const QPoint whole = WholeOrigin(toDevice);
  sight.translate(-whole);
  const QTransform toScreen(placement.scaleX, 0, 0, placement.scaleY, placement.phaseX, placement.phaseY);
  const int count = std::clamp(sight.height() / 64, 1, bandWorkers_.maxThreadCount() + 1);
  bands_.resize(static_cast<std::size_t>(count));
  std::vector<QRect> places(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int top = sight.top() + sight.height() * i / count;
    const int bottom = sight.top() + sight.height() * (i + 1) / count;
    places[i] = QRect(sight.left(), top, sight.width(), bottom - top);
  }
  // Qt cuts lines at an image's edge and may then place their pixels near it a pixel apart:
  // each band is drawn with a margin round it that is not shown.
  constexpr int kMargin = 32;
  auto drawBand = [&](int i) {
    DrawOnImage(bands_[i], places[i].adjusted(-kMargin, -kMargin, kMargin, kMargin), toScreen, draw);
  };
  for (int i = 1; i < count; ++i) bandWorkers_.start([&drawBand, i] { drawBand(i); });
  drawBand(0);
  bandWorkers_.waitForDone();
  painter_->save();
  painter_->setWorldTransform(toDevice.inverted() * painter_->worldTransform());
  for (int i = 0; i < count; ++i) {
    painter_->drawImage(QRectF(whole + places[i].topLeft(), places[i].size()), bands_[i],
                        QRectF(QPointF(kMargin, kMargin), places[i].size()));
  }
  painter_->restore();
  return true;
}

void DesignImageCache::Paint(platform::Canvas& canvas, const platform::DesignDrawing& drawing,
                             const platform::DesignDraw& draw, const platform::DetachDesignDraw& detach) {
  // A window turned or sheared is drawn directly; one scaled gets images at its scale.
  if (!painter_) {
    draw(canvas);
    return;
  }
  const QTransform device = painter_->deviceTransform();
  if (device.type() > QTransform::TxScale || !device.isInvertible()) {
    draw(canvas);
    return;
  }
  const QPoint whole = WholeOrigin(device);
  const Placement placement{device.m11(), device.m22(), device.dx() - whole.x(), device.dy() - whole.y()};
  // Screen pixels per logical pixel of the window: the paint device's ratio, or the ratio of
  // the image a window is rendered into.
  const QTransform world = painter_->worldTransform();
  const qreal ratio = world.m11() != 0 ? std::abs(device.m11() / world.m11()) : 1.0;
  const auto found = entries_.find(drawing.identity);
  if (found != entries_.end() && found->second.look == drawing.look && found->second.placement == placement) {
    Entry& e = found->second;
    const bool samePlace = e.startX == drawing.startX && e.startY == drawing.startY;
    if (samePlace || drawing.moving) {
      e.paint = paint_;
      if (e.image.isNull()) {
        draw(canvas);
        return;
      }
      DrawEntry(e, drawing);
      return;
    }
  }
  Forget(drawing.identity);

  if (!detach) {
    Keep(drawing.identity, Make(drawing, draw, placement, ratio));
    const Entry& e = entries_.at(drawing.identity);
    if (e.image.isNull()) draw(canvas);
    else DrawEntry(e, drawing);
    return;
  }
  // Only what is in sight is drawn now, from the drawing that owns its data so that helpers
  // may share it; the image follows from a worker.
  const platform::DesignDraw detached = detach();
  if (!drawing.inBands || !DrawInSight(detached, placement)) draw(canvas);
  const auto making = making_.find(drawing.identity);
  if (making != making_.end() && making->second.look == drawing.look && making->second.placement == placement) return;
  making_[drawing.identity] = {drawing.look, placement};
  std::weak_ptr<Handover> handover = handover_;
  workers_.start([handover, identity = drawing.identity, drawing, placement, ratio, detached] {
    Entry e = Make(drawing, detached, placement, ratio);
    if (const std::shared_ptr<Handover> h = handover.lock()) {
      const std::lock_guard lock(h->mutex);
      h->made.push_back({identity, std::move(e)});
    }
  });
}

}  // namespace platform_ui
