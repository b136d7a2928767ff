#include "digitizer/ui/make_stitch_dialog.h"
#include "digitizer/ui/size_box.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace digitizer_ui {

using digitizer::MakeStitchOptionsModel;

CMakeStitchDlg::CMakeStitchDlg(QWidget* parent, const digitizer::CStitchDesign& design,
                               const digitizer::MakeStitchOptions& start)
    : QDialog(parent), model_(design, start) {
  setWindowTitle(MakeStitchOptionsModel::kCaption);

  // Typed rotations may be 0..359; the arrows stop at 355.
  turns_ = MakeTurnBoxes(
      this, MakeStitchOptionsModel::kMaxRotation,
      [this](int flip) {
        if (showing_) return;
        model_.ChooseFlipRadio(MakeStitchOptionsModel::kOriginalId + flip);
        Show();
      },
      [this](int button) {
        QApplication::setOverrideCursor(Qt::WaitCursor);  // turning measures every pixel again
        model_.PressRotationButton(MakeStitchOptionsModel::kRotate0Id + button);
        QApplication::restoreOverrideCursor();
        Show();
      },
      [this](int degrees) {
        if (showing_) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        model_.SetRotation(degrees);
        QApplication::restoreOverrideCursor();
        Show();
      });

  // Positions run 50..150 downwards: the top is the largest size.
  const SizeBox sizes = MakeSizeBox(
      this, {MakeStitchOptionsModel::kMinSize, MakeStitchOptionsModel::kMaxSize, MakeStitchOptionsModel::kSliderMirror, MakeStitchOptionsModel::kSizeTick},
      [this](int position) {
        if (showing_) return;
        model_.MoveSlider(position);
        Show();
      },
      [this](int percent) {
        if (showing_) return;
        model_.MoveSizeSpin(percent);
        Show();
      });
  QGroupBox* sizeBox = sizes.box;
  slider_ = sizes.slider;
  size_ = sizes.spin;
  sizeText_ = sizes.text;

  auto* ok = new QPushButton("&Make", this);
  auto* cancel = new QPushButton("Cancel", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(turns_.flipping);
  left->addWidget(turns_.rotation);
  columns->addLayout(left);
  columns->addWidget(sizeBox);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);
  Show();
}

QRadioButton* CMakeStitchDlg::FlipRadio(int id) const { return turns_.Flip(id - MakeStitchOptionsModel::kOriginalId); }

QPushButton* CMakeStitchDlg::RotationButton(int id) const {
  return turns_.Button(id - MakeStitchOptionsModel::kRotate0Id);
}

void CMakeStitchDlg::Show() {
  showing_ = true;
  const digitizer::MakeStitchOptions& options = model_.Options();
  turns_.flips[options.flip]->setChecked(true);
  turns_.spin->setValue(options.rotationDegrees);
  slider_->setValue(model_.SliderPosition());
  slider_->setToolTip(QString("Largest size: %1 %").arg(model_.Fit()));
  size_->setValue(options.sizePercent);
  sizeText_->setText(QString::fromStdString(model_.SizeText()));
  showing_ = false;
}

}  // namespace digitizer_ui
