#pragma once

// A window's keeper of its designs' drawings: each design is drawn once into an image of its
// own (transparent around the stitches) and painted from it until its look, its place or the
// zoom changes. One image per design; images above a size bound are not kept, and images
// that a paint did not use go first when the kept images pass the memory bound.
//
// Images are drawn in the screen's own pixels: at the window's scale (a view of true size,
// whose units are not screen pixels) times the screen's device pixel ratio, one image pixel to
// a screen pixel, and shown without resampling. An image drawn in the window's units and
// shrunk to the screen would drop thin lines between its samples; one enlarged to a screen of
// ratio 2 or 1.5 would show blocks and bands where the stitches drawn directly are fine. An
// image serves only the scale and the fraction of a screen pixel it was drawn at, so a window
// moved to a screen of another ratio gets new images, and what is shown is what drawing the
// stitches directly would show.
//
// Where the view offers a drawing that owns its data, a missing image is made on a worker
// while the paint draws what is in sight, so a zoom step costs no more than drawing what is in
// sight; the image is taken in at the next paint. A drawing that allows it is drawn in bands of
// screen rows side by side on the paint's own thread and helpers, each band into an image of
// the screen's pixels that the paint then shows, as it shows a kept image.

#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/drawing_layer.h"

namespace platform_ui {

class DesignImageCache : public platform::DesignLayer {
 public:
  // A design drawing larger than this is drawn directly each time (36 MB of pixels).
  static constexpr qint64 kMaxImagePixels = 3000 * 3000;
  // What all kept images may take together.
  static constexpr qint64 kMaxBytes = 192ll * 1024 * 1024;

  DesignImageCache();
  ~DesignImageCache() override;

  // The painter the window paints with, from the start of a paint to its end; outside a
  // paint every design is drawn on the canvas it is given.
  void BeginPaint(QPainter& painter);
  void EndPaint();
  void Clear();
  // Waits until the images being made are done (they are taken in at the next paint).
  void WaitForDrawings();

  void Paint(platform::Canvas& canvas, const platform::DesignDrawing& drawing, const platform::DesignDraw& draw,
             const platform::DetachDesignDraw& detach) override;

  int KeptImages() const { return static_cast<int>(entries_.size()); }

 private:
  // How the window's logical pixels fall on the screen's: screen pixels per logical pixel,
  // and the fraction of a screen pixel (-0.5 to 0.5) by which the window's origin lies off
  // the whole pixel nearest to it.
  struct Placement {
    qreal scaleX = 1, scaleY = 1;
    qreal phaseX = 0, phaseY = 0;
    bool operator==(const Placement& o) const;
  };
  struct Entry {
    uint64_t look = 0;
    float startX = 0, startY = 0;
    Placement placement;
    QPoint origin;  // the image's top-left corner in screen pixels, from the window's origin
    QImage image;   // null: too large to keep, drawn directly
    uint64_t paint = 0;  // the last paint that used it
  };
  struct Made {
    const void* identity = nullptr;
    Entry entry;
  };
  struct Wanted {
    uint64_t look = 0;
    Placement placement;
  };
  // What the workers hand back; outlives the cache while a worker still runs.
  struct Handover {
    std::mutex mutex;
    std::vector<Made> made;
  };

  static Entry Make(const platform::DesignDrawing& drawing, const platform::DesignDraw& draw, Placement placement,
                    qreal ratio);
  // Paints the kept image where the drawing's first point now is.
  void DrawEntry(const Entry& e, const platform::DesignDrawing& drawing);
  void Keep(const void* identity, Entry entry);
  void TakeMade();
  void Forget(const void* identity);
  void KeepWithinBound();
  // Draws what the painter shows of the drawing in bands, side by side; false when the
  // painter's device gives no sight to draw in.
  bool DrawInSight(const platform::DesignDraw& draw, Placement placement);

  std::unordered_map<const void*, Entry> entries_;
  std::unordered_map<const void*, Wanted> making_;  // identity -> look and placement being made
  std::shared_ptr<Handover> handover_;
  QThreadPool workers_;
  QThreadPool bandWorkers_;   // helps the paint with the bands in sight; idle between paints
  std::vector<QImage> bands_;  // reused from a first paint to the next until kept images arrive
  QPainter* painter_ = nullptr;
  uint64_t paint_ = 0;
  qint64 bytes_ = 0;
};

}  // namespace platform_ui
