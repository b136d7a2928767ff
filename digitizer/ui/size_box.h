#pragma once

// The groups Make Stitch and Modify Stitch share: "Flipping" and "Rotation", and "Size": a
// vertical slider whose top is the largest size (positions are mirror - size, as the dialogs'
// rules keep them), a spin box and the size text. The controls report to the caller's handlers.

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <functional>

class QPushButton;
class QRadioButton;

namespace digitizer_ui {

struct SizeBoxRange {
  int minSize;  // percent
  int maxSize;  // percent
  int mirror;   // slider position = mirror - size
  int tick;     // slider tick interval
};

struct SizeBox {
  QGroupBox* box;
  QSlider* slider;
  QSpinBox* spin;
  QLabel* text;
};

// The rotation spin of the finished-stitch dialogs: typed values 0..maxTyped; the arrows step
// as StepRotationSpin says, timing how long an arrow has been held.
class RotationSpinBox : public QSpinBox {
 public:
  RotationSpinBox(QWidget* parent, int maxTyped);
  void stepBy(int steps) override;

 private:
  QElapsedTimer held_;
  QElapsedTimer sinceLastStep_;
};

// "Flipping": the radios "Original Image", "Flip horizontal" and "Flip vertical"; "Rotation":
// the buttons 0, 90, 180 and 270 above the rotation spin.
struct TurnBoxes {
  QGroupBox* flipping = nullptr;
  QGroupBox* rotation = nullptr;
  QRadioButton* flips[3] = {};
  QPushButton* buttons[4] = {};
  RotationSpinBox* spin = nullptr;
  // Null outside 0..2 and 0..3.
  QRadioButton* Flip(int index) const;
  QPushButton* Button(int index) const;
};

// onFlip gets the index of the radio switched on, onButton that of the button pressed, onSpin
// the spin's value; the spin takes typed values up to maxTyped.
TurnBoxes MakeTurnBoxes(QWidget* parent, int maxTyped, std::function<void(int flip)> onFlip,
                        std::function<void(int button)> onButton, std::function<void(int degrees)> onSpin);

SizeBox MakeSizeBox(QWidget* parent, const SizeBoxRange& range,
                    std::function<void(int position)> onSlider,
                    std::function<void(int percent)> onSpin);

}  // namespace digitizer_ui
