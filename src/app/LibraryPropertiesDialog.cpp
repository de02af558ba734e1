#include "LibraryPropertiesDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/IconFormatNames.h"
#include "library/LibraryProperties.h"

namespace glyphary {

void ShowLibraryProperties(QWidget* parent, const TKvIconList& icons, const QString& path) {
    const TLibraryProperties p = ComputeLibraryProperties(icons, path.toStdString());
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("文件属性"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QString::fromStdString(p.FileName), &dialog));
    auto* folder = new QLineEdit(QString::fromStdString(p.Folder), &dialog);
    folder->setReadOnly(true);
    form->addRow(QStringLiteral("位置:"), folder);
    form->addRow(QStringLiteral("图标数:"), new QLabel(QString::fromStdString(FormatGrouped(p.IconCount)), &dialog));
    form->addRow(QStringLiteral("图像数:"), new QLabel(QString::fromStdString(FormatGrouped(p.ImageCount)), &dialog));
    layout->addLayout(form);
    auto* formats = new QGroupBox(QString::fromStdString(FormatsCaption(p)), &dialog);
    auto* grid = new QVBoxLayout(formats);
    for (std::size_t i = 0; i < p.Formats.size() && i < 16; ++i)
        grid->addWidget(new QLabel(QString::fromStdString(FormatCaption(p.Formats[i])), formats));
    layout->addWidget(formats);
    layout->addWidget(new QLabel(QString::fromStdString(SizeCaption(p)), &dialog));
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("确认(&O)"), QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.exec();
}

}  // namespace glyphary
