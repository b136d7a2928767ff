#pragma once

// Drives a print preview window as a user does, while it is open: chooses a paper in its page
// setup (the pages are drawn again on it), presses the window's own Print once, and accepts
// the print dialog that Print opens (after fillIn, the user's other choices in it). A window
// still open after that Print is noted, and closed, or given another paper (AfterwardsChoose)
// and its Print pressed again.

#include <QAction>
#include <QApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

namespace edtest {

class PreviewPrintDriver {
 public:
  PreviewPrintDriver(QPageSize::PageSizeId paper, std::function<void(QPrintDialog&)> fillIn = {})
      : paper_(QPageSize(paper), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter),
        fillIn_(std::move(fillIn)) {
    QObject::connect(&ticker_, &QTimer::timeout, [this] { Step(); });
    ticker_.start(20);
  }

  // Whether Print was pressed since the last call; the next preview gets it pressed again.
  bool TakePressed() {
    printed_ = false;
    return std::exchange(pressed_, false);
  }
  // Whether the window stayed open after its Print since the last call.
  bool TakeLeftOpen() { return std::exchange(leftOpen_, false); }
  // A window left open gets this paper, and Print once more, instead of being closed.
  void AfterwardsChoose(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation) {
    thenPaper_ = QPageLayout(QPageSize(paper), orientation, QMarginsF(), QPageLayout::Millimeter);
  }

 private:
  void Step() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
      if (fillIn_) fillIn_(*print);
      print->accept();
      printed_ = true;
    } else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal); preview && printed_) {
      printed_ = false;
      leftOpen_ = true;
      if (thenPaper_) {
        PressPrint(*preview, *std::exchange(thenPaper_, std::nullopt));
      } else {
        preview->reject();
      }
    } else if (preview && !pressed_) {
      pressed_ = true;
      PressPrint(*preview, paper_);
    }
  }

  void PressPrint(QPrintPreviewDialog& preview, const QPageLayout& paper) {
    preview.printer()->setPageLayout(paper);
    preview.findChild<QPrintPreviewWidget*>()->updatePreview();
    for (QAction* action : preview.findChildren<QAction*>()) {
      // Queued: Print runs its own print dialog, which this ticker must be free to accept.
      if (action->text() == "Print") QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    }
  }

  QPageLayout paper_;
  std::optional<QPageLayout> thenPaper_;
  std::function<void(QPrintDialog&)> fillIn_;
  bool pressed_ = false;
  bool printed_ = false;  // Print's dialog accepted, the window not yet seen again
  bool leftOpen_ = false;
  QTimer ticker_;
};

}  // namespace edtest
