/*
 * Builds widgets that output dialogs share: a named spin box with a range and value, a combo box
 * listing image formats, and the OK and Cancel buttons.
 */
#include "OutputFormParts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>

#include "io/ISeeBitmap.h"

namespace glyphary {

QSpinBox* NumberBox(QWidget* parent, const char* name, int low, int high, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

// Items follow the order of `formats`, so an item's index is the index of its format in that
// vector.
QComboBox* FormatBox(QWidget* parent, const std::vector<const TISeeImageIO*>& formats) {
    auto* box = new QComboBox(parent);
    box->setObjectName("combFormat");
    for (const TISeeImageIO* format : formats)
        box->addItem(QStringLiteral("%1 (*.%2)").arg(format->Description, format->Extension));
    return box;
}

// Needs a dialog that already has a layout, since the buttons are added to it. OK is the default
// button and is returned to the caller, with its object name set to "atOK".
QPushButton* AddConfirmButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok =
        buttons->addButton(QCoreApplication::translate("glyphary", "确认(&O)"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("atOK");
    ok->setDefault(true);
    buttons->addButton(QCoreApplication::translate("glyphary", "取消(&C)"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    dialog->layout()->addWidget(buttons);
    return ok;
}

}  // namespace glyphary
