// The help commands.
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Commands.h"
#include "MainWindow.h"

namespace glyphary {

namespace {

void showAbout(QWidget* parent) {
    QDialog box(parent);
    box.setWindowTitle(QStringLiteral("关于晶墨"));
    auto* layout = new QVBoxLayout(&box);
    auto* product = new QLabel(QStringLiteral("晶墨 4.0 (Build: 2004.08.20)"), &box);
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);
    layout->addWidget(product);
    auto* disclaimer = new QLabel(QStringLiteral("本软件按原样提供, 不附带任何明示或暗示的担保. "
                                                 "使用本软件所造成的任何损失, 作者概不负责."),
                                  &box);
    disclaimer->setWordWrap(true);
    layout->addWidget(disclaimer);
    auto* buttons = new QDialogButtonBox(&box);
    buttons->addButton(QStringLiteral("确认(&O)"), QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    box.exec();
}

}  // namespace

void TfrmMain::AddHelpCommands(TCommandSet& set) {
    set.Add({"atHelp_About", "关于(&A)...", {}, "", [this] { showAbout(this); }});
}

}  // namespace glyphary
