#pragma once

// Drives a print preview window as a user does, while it is open: chooses a paper in its page
// setup (the pages are drawn again on it), presses the window's own Print once, and accepts
// the print dialog that Print opens (after fillIn, the user's other choices in it). A window
// still open after that Print is noted and closed.

#include <QAction>
#include <QApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <functional>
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
      preview->reject();
    } else if (preview && !pressed_) {
      preview->printer()->setPageLayout(paper_);
      preview->findChild<QPrintPreviewWidget*>()->updatePreview();
      for (QAction* action : preview->findChildren<QAction*>()) {
        if (action->text() != "Print") continue;
        pressed_ = true;
        // Queued: Print runs its own print dialog, which this ticker must be free to accept.
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
      }
    }
  }

  QPageLayout paper_;
  std::function<void(QPrintDialog&)> fillIn_;
  bool pressed_ = false;
  bool printed_ = false;  // Print's dialog accepted, the window not yet seen again
  bool leftOpen_ = false;
  QTimer ticker_;
};

}  // namespace edtest
