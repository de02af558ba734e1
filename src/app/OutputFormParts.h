#pragma once
// Parts the camera and the HTML generator share: a number box, the box of writable image
// formats, and the confirm and cancel buttons.
#include <vector>

class QComboBox;
class QDialog;
class QPushButton;
class QSpinBox;
class QWidget;

namespace glyphary {

struct TISeeImageIO;

QSpinBox* NumberBox(QWidget* parent, const char* name, int low, int high, int value);
// A box listing the formats as "description (*.EXT)".
QComboBox* FormatBox(QWidget* parent, const std::vector<const TISeeImageIO*>& formats);
// "确认(&O)" (the default button, named atOK, returned) and "取消(&C)" at the foot of `dialog`,
// wired to its accept and reject.
QPushButton* AddConfirmButtons(QDialog* dialog);

}  // namespace glyphary
