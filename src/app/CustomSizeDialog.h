#pragma once
// The dialog that asks for a width x height pair of a custom icon size.
#include <QDialog>

class QSpinBox;

namespace glyphary {

class TfrmCustomSize : public QDialog {
    Q_OBJECT
public:
    TfrmCustomSize(QWidget* parent, int width, int height);
    int ChosenWidth() const;
    int ChosenHeight() const;

private:
    void btnOKClick();

    QSpinBox* seditWidth_;
    QSpinBox* seditHeight_;
};

// True and the chosen size on OK; the values are left alone otherwise.
bool AskCustomSize(QWidget* parent, int& width, int& height);

}  // namespace glyphary
