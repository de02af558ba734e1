// The help commands: the bundled help, the product's pages and mail, the About box.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "Commands.h"
#include "MainWindow.h"
#include "ProgramLanguage.h"

namespace glyphary {

namespace {

// The title of the warning boxes these commands show.
QString kProduct() { return QCoreApplication::translate("glyphary", "晶墨 4.0"); }

// A modal box with the product line, the disclaimer and a single accept button. exec blocks until
// it is closed, and the labels and buttons go with the stack-held dialog because they are its
// children.
void showAbout(QWidget* parent) {
    QDialog box(parent);
    box.setWindowTitle(QCoreApplication::translate("glyphary", "关于晶墨"));
    auto* layout = new QVBoxLayout(&box);
    auto* product = new QLabel(QCoreApplication::translate("glyphary", "晶墨 4.0 (Build: 2004.08.20)"), &box);
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);
    layout->addWidget(product);
    auto* disclaimer = new QLabel(QCoreApplication::translate("glyphary",
                                                              "本软件按原样提供, 不附带任何明示或暗示的担保. "
                                                              "使用本软件所造成的任何损失, 作者概不负责."),
                                  &box);
    disclaimer->setWordWrap(true);
    layout->addWidget(disclaimer);
    auto* buttons = new QDialogButtonBox(&box);
    buttons->addButton(QCoreApplication::translate("glyphary", "确认(&O)"), QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    box.exec();
}

// Returns the canonical path of the first help page found, or an empty string if neither place has
// it. The English language setting picks index.en.html, and any other value picks index.html.
QString HelpFile(const std::string& language) {
    // Beside the program in a build, in the shared data folder once installed.
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString page = language == kLanguageEnglish ? "index.en.html" : "index.html";
    for (const QString& candidate :
         {programFolder + "/help/" + page, programFolder + "/../share/glyphary/help/" + page})
        if (QFileInfo::exists(candidate)) return QFileInfo(candidate).canonicalFilePath();
    return {};
}

}  // namespace

void TfrmMain::AddHelpCommands(TCommandSet& set) {
    // Addresses are read from the configuration's "Addresses" section and trimmed, so a value of
    // only spaces counts as empty.
    const auto address = [this](const char* key) {
        return QString::fromStdString(config_.ReadString("Addresses", key)).trimmed();
    };
    const auto openAddress = [this](const QUrl& url) {
        // openUrl fails when no handler accepts the URL, and the user then sees the address that
        // could not be opened.
        if (!QDesktopServices::openUrl(url))
            QMessageBox::warning(this, kProduct(),
                                 QCoreApplication::translate("glyphary", "无法打开 %1").arg(url.toDisplayString()));
    };
    // F1 opens the local help page at its "overview" anchor, using the page chosen from the
    // configured program language.
    set.Add({"atHelp_Help", QT_TRANSLATE_NOOP("Commands", "帮助(&H)"), QKeySequence(Qt::Key_F1),
             QT_TRANSLATE_NOOP("Commands", "显示帮助信息"), [this, openAddress] {
                 const QString file = HelpFile(config_.ReadString("Glyphary_MainForm", "Language"));
                 if (file.isEmpty()) {
                     QMessageBox::warning(this, kProduct(), QCoreApplication::translate("glyphary", "找不到帮助文件"));
                     return;
                 }
                 QUrl url = QUrl::fromLocalFile(file);
                 url.setFragment("overview");
                 openAddress(url);
             }});
    set.Add({"atHelp_CheckNew",
             QT_TRANSLATE_NOOP("Commands", "检查新的版本(&N)..."),
             {},
             QT_TRANSLATE_NOOP("Commands", "检查晶墨的新版本"),
             [=] { openAddress(QUrl(address("DownloadPage"))); },
             [=] { return !address("DownloadPage").isEmpty(); }});
    set.Add({"atHelp_SendEmail",
             QT_TRANSLATE_NOOP("Commands", "发送E-mail给作者(&E)..."),
             {},
             QT_TRANSLATE_NOOP("Commands", "发送EMAIL给作者"),
             [=] {
                 // The configured address follows "mailto:", and the subject goes in as a query
                 // item, which QUrlQuery encodes.
                 QUrl mail(QStringLiteral("mailto:") + address("SupportMail"));
                 QUrlQuery query;
                 query.addQueryItem("subject", QCoreApplication::translate("glyphary", "关于晶墨 4.0"));
                 mail.setQuery(query);
                 openAddress(mail);
             },
             [=] { return !address("SupportMail").isEmpty(); }});
    set.Add({"atHelp_Home",
             QT_TRANSLATE_NOOP("Commands", "晶墨主页(&H)"),
             {},
             QT_TRANSLATE_NOOP("Commands", "访问晶墨主页"),
             [=] { openAddress(QUrl(address("HomePage"))); },
             [=] { return !address("HomePage").isEmpty(); }});
    // About has no shortcut, no hint text and no enable check.
    set.Add({"atHelp_About", QT_TRANSLATE_NOOP("Commands", "关于(&A)..."), {}, "", [this] { showAbout(this); }});
}

}  // namespace glyphary
