// The English interface: a finished catalogue for every text the window, its dialogs and the
// engine mark, no Chinese text that bypasses the translation, and the translator actually
// reaching the menus and the engine's messages.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QXmlStreamReader>

#include "EnglishInterface.h"
#include "MainWindow.h"
#include "MainWindowHarness.h"
#include "NextModal.h"
#include "library/Config.h"
#include "library/ProgramHome.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

const QString kSourceDir = QStringLiteral(GLYPHARY_SOURCE_DIR);

// A run of adjacent string literals, as the compiler joins them.
struct Literal {
    QString file;
    int line;
    QString text;    // escapes decoded
    QString before;  // the code before it on the same statement, comments removed
};

QString decode(const QString& body) {
    QString out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 == body.size()) {
            out += body[i];
            continue;
        }
        const QChar c = body[++i];
        out += c == 'n' ? QChar('\n') : c == 't' ? QChar('\t') : c;
    }
    return out;
}

bool identifierChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

// The string literals of a C++ source, skipping comments, character literals and raw strings.
std::vector<Literal> literalsOf(const QString& file, const QString& code) {
    std::vector<Literal> literals;
    QString plain;  // the code outside literals and comments, to tell what precedes a literal
    int line = 1;
    bool joinable = false;  // only white space since the last literal
    for (qsizetype i = 0; i < code.size();) {
        const QChar c = code[i];
        if (c == '\n') ++line;
        if (code.mid(i, 2) == "//") {
            i = code.indexOf('\n', i);
            if (i < 0) break;
            continue;
        }
        if (code.mid(i, 2) == "/*") {
            const qsizetype end = code.indexOf("*/", i + 2);
            line += code.mid(i, end - i).count('\n');
            i = end + 2;
            continue;
        }
        if (c == 'R' && code.mid(i + 1, 1) == "\"" && (i == 0 || !identifierChar(code[i - 1]))) {
            const qsizetype open = code.indexOf('(', i);
            const QString close = ")" + code.mid(i + 2, open - i - 2) + "\"";
            const qsizetype end = code.indexOf(close, open);
            line += code.mid(i, end - i).count('\n');
            i = end + close.size();
            joinable = false;
            continue;
        }
        if (c == '\'') {
            qsizetype j = i + 1;
            while (j < code.size() && code[j] != '\'') j += code[j] == '\\' ? 2 : 1;
            plain += "' '";
            i = j + 1;
            joinable = false;
            continue;
        }
        if (c == '"') {
            qsizetype j = i + 1;
            while (j < code.size() && code[j] != '"') j += code[j] == '\\' ? 2 : 1;
            const QString text = decode(code.mid(i + 1, j - i - 1));
            if (joinable)
                literals.back().text += text;
            else
                literals.push_back({file, line, text, plain.right(120)});
            plain += "\"\"";
            joinable = true;
            i = j + 1;
            continue;
        }
        if (!c.isSpace()) joinable = false;
        plain += c;
        ++i;
    }
    return literals;
}

bool chinese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x3000 && c.unicode() <= 0x9fff) || (c.unicode() >= 0xff00 && c.unicode() <= 0xffef);
    });
}

// Whether a literal is handed to the translation: translate("ctx", <literal>) or
// QT_TRANSLATE_NOOP("ctx", <literal>), and in the engine EngineText("ctx", <literal>) or
// ENGINE_TEXT_NOOP("ctx", <literal>).
bool marked(const Literal& literal) {
    static const QRegularExpression call(
        R"re((?:\btranslate|\bQT_TRANSLATE_NOOP|\bEngineText|\bENGINE_TEXT_NOOP)\(\s*""\s*,\s*$)re");
    return call.match(literal.before).hasMatch();
}

// The literals of the sources under these folders of src, with their folders below them.
std::vector<Literal> literalsUnder(const QStringList& folders) {
    std::vector<Literal> all;
    QStringList paths;
    for (const QString& folder : folders)
        for (QDirIterator it(kSourceDir + "/src/" + folder, {"*.cpp", "*.h"}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            paths << it.next();
    paths.sort();
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        std::vector<Literal> found = literalsOf(path.mid(kSourceDir.size() + 1), QString::fromUtf8(file.readAll()));
        // From here on `before` is the translation context, the literal just before; empty for
        // a literal that is not translated.
        for (std::size_t i = found.size(); i-- > 0;)
            found[i].before = i > 0 && marked(found[i]) ? found[i - 1].text : QString();
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

// The window's texts, and the engine's that it shows.
std::vector<Literal> shownLiterals() {
    return literalsUnder({"app", "core", "io", "library", "acquire", "output", "package"});
}

struct Message {
    QString translation;
    bool finished;
};

// context -> source -> translation, as the English catalogue holds them.
QMap<QString, QMap<QString, Message>> readCatalogue() {
    QMap<QString, QMap<QString, Message>> catalogue;
    QFile file(kSourceDir + "/translations/glyphary_en.ts");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "the English catalogue is in the repository";
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QString type = xml.attributes().value("type").toString();
            catalogue[context][source] = {xml.readElementText(), type.isEmpty()};
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return catalogue;
}

// Texts that stay Chinese whatever the interface's language, by file (below src) and text.
const QSet<QString> kUntranslated = {
    // Each language is offered under its own name.
    "app/MainMenus.cpp|简体中文",
    // A log line on the standard error, like the command-line programs' messages.
    "app/SendToThread.cpp|发送失败:",
    // The screen capture's cancel: the window compares against it and never shows it.
    "io/IconImport.h|用户已取消.",
    // The kinds of file the importers and exporters read and write: names the filters are built
    // from, shown through the window's own FileTypes translation (DialogFilter.cpp).
    "io/IconImport.h|屏幕捕获",
    "io/IconImport.h|图标",
    "io/IconImport.h|应用程序",
    "io/IconImport.h|图标库",
    "io/IconImport.h|晶墨库",
    "io/IconExport.h|图标",
    "io/IconExport.h|图标库",
    "io/IconIO.cpp|所有支持的文件|",
    // What goes into files the desktop reads: the MIME descriptions and the program's entry.
    "library/FileTypes.cpp|晶墨库",
    "library/FileTypes.cpp|晶墨发行库",
    "library/FileTypes.cpp|图标库",
    "library/FileTypes.cpp|[Desktop "
    "Entry]\nType=Application\nName=晶墨\nName[en]=Glyphary\nComment=图标库管理\nComment[en]=Icon "
    "library manager\nIcon=glyphary\nExec=",
};

}  // namespace

TEST(Translation, EveryMarkedTextHasAFinishedEnglishText) {
    const auto catalogue = readCatalogue();
    ASSERT_FALSE(catalogue.isEmpty());
    QStringList missing;
    for (const Literal& literal : shownLiterals()) {
        if (literal.before.isEmpty() || !chinese(literal.text)) continue;
        const auto context = catalogue.find(literal.before);
        if (context == catalogue.end() || !context->contains(literal.text) || !context->value(literal.text).finished)
            missing << QStringLiteral("%1:%2: [%3] %4")
                           .arg(literal.file)
                           .arg(literal.line)
                           .arg(literal.before, literal.text);
    }
    EXPECT_TRUE(missing.isEmpty()) << "run the glyphary_update_translations target and translate:\n"
                                   << missing.join('\n').toStdString();

    // Every message: finished, not empty, the same placeholders, one shortcut marker when the
    // source has one.
    static const QRegularExpression placeholder(R"(%\d)");
    auto placeholders = [](const QString& text) {
        QStringList found;
        for (auto m = placeholder.globalMatch(text); m.hasNext();) found << m.next().captured();
        found.sort();
        return found;
    };
    for (auto context = catalogue.begin(); context != catalogue.end(); ++context) {
        for (auto message = context->begin(); message != context->end(); ++message) {
            const QString what = context.key() + ": " + message.key();
            const Message& m = message.value();
            EXPECT_TRUE(m.finished) << what.toStdString();
            EXPECT_FALSE(m.translation.trimmed().isEmpty()) << what.toStdString();
            // The language menu is named in both languages, so that either reader finds it.
            EXPECT_FALSE(chinese(m.translation) && message.key() != "语言 / Language")
                << what.toStdString() << " is left in Chinese";
            EXPECT_EQ(placeholders(m.translation), placeholders(message.key())) << what.toStdString();
            EXPECT_EQ(QString(m.translation).remove("&&").count('&'), QString(message.key()).remove("&&").count('&'))
                << what.toStdString() << " -> " << m.translation.toStdString();
        }
    }
}

TEST(Translation, NoChineseTextOfTheWindowOrTheEngineBypassesTheTranslation) {
    QStringList escaped;
    QSet<QString> allowed;
    for (const Literal& literal : shownLiterals()) {
        if (!literal.before.isEmpty() || !chinese(literal.text)) continue;
        const QString key = literal.file.mid(4) + "|" + literal.text;
        if (kUntranslated.contains(key)) {
            allowed << key;
            continue;
        }
        escaped << QStringLiteral("%1:%2: %3").arg(literal.file).arg(literal.line).arg(literal.text);
    }
    // An entry whose text is gone would let a later message of that wording through unmarked.
    const QStringList stale = QSet<QString>(kUntranslated).subtract(allowed).values();
    EXPECT_TRUE(stale.isEmpty()) << "drop from the list:\n" << stale.join('\n').toStdString();
    EXPECT_TRUE(escaped.isEmpty())
        << "wrap these in QCoreApplication::translate(\"glyphary\", ...) (commands' captions and hints in "
           "QT_TRANSLATE_NOOP(\"Commands\", ...); the engine's in EngineText(\"engine\", ...)):\n"
        << escaped.join('\n').toStdString();
}

TEST(Translation, TheEnglishSettingGivesAnEnglishWindow) {
    const testsupport::EnglishInterface language;
    ASSERT_TRUE(language.Installed()) << "the English catalogue is compiled into the program";
    testsupport::MainWindowHarness harness;
    harness.OpenWindow();
    TfrmMain& window = *harness.window;
    QStringList titles;
    for (QAction* top : window.menuBar()->actions()) titles << top->text();
    EXPECT_EQ(titles, QStringList({"&Library", "&Icon", "Import/&Export", "&Tools", "&Add-ins", "&View", "&Help"}));
    QAction* open = window.findChild<QAction*>("atFile_Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), "&Open...");
    EXPECT_EQ(open->statusTip(), "Open a file or an icon library");
    // The language entry shows the setting's choice.
    QAction* english = window.findChild<QAction*>("atView_Language_en");
    ASSERT_NE(english, nullptr);
    EXPECT_FALSE(english->isChecked()) << "the setting is still Chinese";
}

TEST(Translation, TheEngineFailuresTheWindowShowsFollowTheLanguage) {
    testsupport::MainWindowHarness harness;
    testsupport::writeFile(harness.dir.file("junk.icl"), std::vector<std::uint8_t>(64, 0x5a));
    const QString junk = QString::fromStdString(harness.dir.file("junk.icl"));
    auto failureShown = [&] {
        harness.OpenWindow();
        QString shown;
        testsupport::NextModal answer(testsupport::closeMessageBox(&shown));
        EXPECT_FALSE(harness.window->OpenDocument(junk));
        harness.window.reset();
        return shown;
    };
    {
        const testsupport::EnglishInterface language;
        ASSERT_TRUE(language.Installed());
        EXPECT_EQ(failureShown(), "Could not open the file [junk.icl]")
            << "the engine's template, filled after translation";
    }
    // The hook stays installed: without the English catalogue the text is the Chinese the
    // command line prints.
    EXPECT_EQ(failureShown(), "打开文件[junk.icl]失败");
}

TEST(Translation, ChoosingALanguageKeepsItForTheNextStart) {
    testsupport::TempDir dir;
    ::setenv("GLYPHARY_HOME", dir.file("home").c_str(), 1);
    const TProgramHome home = TProgramHome::FromEnvironment();
    std::string error;
    home.Create(error);
    TConfig config(home.SettingsFile());
    TfrmMain window(config, home);
    QStringList told;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told << box->text();
            box->accept();
        }
    });
    answer.start(5);
    QAction* english = window.findChild<QAction*>("atView_Language_en");
    QAction* chinese = window.findChild<QAction*>("atView_Language_zh_CN");
    ASSERT_TRUE(english && chinese);
    EXPECT_TRUE(chinese->isChecked()) << "Chinese by default";
    english->trigger();
    EXPECT_TRUE(english->isChecked());
    EXPECT_EQ(told, QStringList({"新的语言将在下次启动时生效."}));
    TConfig saved(home.SettingsFile());
    saved.Load();
    EXPECT_EQ(saved.ReadString("Glyphary_MainForm", "Language"), "en") << "written at once, not only at exit";
    english->trigger();
    EXPECT_EQ(told.size(), 1) << "choosing the language already chosen says nothing";
}
