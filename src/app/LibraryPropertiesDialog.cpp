#include "LibraryPropertiesDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/IconFormatNames.h"
#include "library/LibraryProperties.h"

namespace glyphary {

namespace {

// A folder deep enough not to fit shows its start and its end, which tell most, with the
// middle elided; given the focus it holds the whole path, so that it can be selected and copied.
class PathEdit : public QLineEdit {
public:
    PathEdit(const QString& path, QWidget* parent) : QLineEdit(parent), path_(path) {
        setReadOnly(true);
        setToolTip(path);
        setMinimumWidth(fontMetrics().averageCharWidth() * 40);
        ShowElided();
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        setText(path_);
        QLineEdit::focusInEvent(event);
        if (event->reason() != Qt::MouseFocusReason) selectAll();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        ShowElided();
    }
    void resizeEvent(QResizeEvent* event) override {
        QLineEdit::resizeEvent(event);
        if (!hasFocus()) ShowElided();
    }

private:
    void ShowElided() {
        // The room inside the frame and the text margins.
        const int room = contentsRect().width() - 2 * fontMetrics().horizontalAdvance(QLatin1Char('x'));
        setText(fontMetrics().elidedText(path_, Qt::ElideMiddle, std::max(room, 0)));
        setCursorPosition(0);
    }

    QString path_;
};

}  // namespace

void ShowLibraryProperties(QWidget* parent, const TKvIconList& icons, const QString& path) {
    const TLibraryProperties p = ComputeLibraryProperties(icons, path.toStdString());
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("glyphary", "文件属性"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QString::fromStdString(p.FileName), &dialog));
    auto* folder = new PathEdit(QString::fromStdString(p.Folder), &dialog);
    folder->setObjectName(QStringLiteral("editPath"));
    form->addRow(QCoreApplication::translate("glyphary", "位置:"), folder);
    form->addRow(QCoreApplication::translate("glyphary", "图标数:"),
                 new QLabel(QString::fromStdString(FormatGrouped(p.IconCount)), &dialog));
    form->addRow(QCoreApplication::translate("glyphary", "图像数:"),
                 new QLabel(QString::fromStdString(FormatGrouped(p.ImageCount)), &dialog));
    layout->addLayout(form);
    auto* formats = new QGroupBox(QString::fromStdString(FormatsCaption(p)), &dialog);
    auto* grid = new QVBoxLayout(formats);
    for (std::size_t i = 0; i < p.Formats.size() && i < 16; ++i)
        grid->addWidget(new QLabel(QString::fromStdString(FormatCaption(p.Formats[i])), formats));
    layout->addWidget(formats);
    layout->addWidget(new QLabel(QString::fromStdString(SizeCaption(p)), &dialog));
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok =
        buttons->addButton(QCoreApplication::translate("glyphary", "确认(&O)"), QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // The path starts elided; the focus would otherwise land on it and show it whole.
    ok->setDefault(true);
    ok->setFocus();
    dialog.exec();
}

}  // namespace glyphary
