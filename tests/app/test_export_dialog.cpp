// The export dialog and the exporters' settings dialog, driven as a user would.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "ExportDialog.h"
#include "MainWindow.h"
#include "MainWindowHarness.h"
#include "NextModal.h"
#include "PlugInOptDialog.h"
#include "SolidIcons.h"
#include "core/Icl.h"
#include "core/IniFile.h"
#include "io/IconIO.h"
#include "library/Config.h"
#include "support/TestSupport.h"

using namespace glyphary;
namespace fs = std::filesystem;

namespace {

// Finds a descendant by type and object name, recording a test failure when none is found.
template <typename T = QWidget>
T* child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Format entries end in "(*.EXT)"; the extension is compared case-sensitively, and a missing one
// is a test failure with null returned.
QRadioButton* formatEntry(QWidget* dialog, const QString& extension) {
    for (QRadioButton* entry : child<QGroupBox>(dialog, "rgroupFormats")->findChildren<QRadioButton*>())
        if (entry->text().endsWith("(*." + extension + ")")) return entry;
    ADD_FAILURE() << "no format " << extension.toStdString();
    return nullptr;
}

struct ExportDialogTest : ::testing::Test {
    testsupport::TempDir dir;
    TIconIO io;
    TKvIconList icons;
    TGyIconList2 doc;
    std::unique_ptr<TConfig> config;

    ExportDialogTest() {
        // The exporters and the configuration share one settings file.
        io.Initialize(dir.file("settings.ini"));
        testsupport::addSolidIcons(icons, 30);
        doc.SetIconList(&icons);
        // Constructed after io.Initialize, on the same settings file.
        config = std::make_unique<TConfig>(dir.file("settings.ini"));
    }
    void selectFirst(int n) {
        // Selects icons 0 to n-1 and leaves the rest as they are.
        for (int i = 0; i < n; ++i) doc.SetSelected(i, true);
    }
    std::unique_ptr<TfrmExport> dialog(TExportDialogHooks hooks = {}) {
        // The library name is passed with spaces around it; the window titles checked later show
        // it trimmed.
        return std::make_unique<TfrmExport>(nullptr, io, *config, doc, QStringLiteral(" lib "), std::move(hooks));
    }
    // Presses OK and answers the message box; returns its text.
    static QString pressOK(TfrmExport& d) {
        QString message;
        // The handler closes the message box raised by OK and keeps its text.
        testsupport::NextModal box(testsupport::closeMessageBox(&message), &d);
        child<QPushButton>(&d, "atOK")->click();
        return message;
    }
    void setHistory(const std::vector<std::string>& folders) {
        // The history is stored as a count plus one HistPathN key per folder, newest at 0.
        config->WriteInteger("IconExport", "HistPathCount", static_cast<int>(folders.size()));
        for (std::size_t n = 0; n < folders.size(); ++n)
            config->WriteString("IconExport", "HistPath" + std::to_string(n), folders[n]);
    }
};

}  // namespace

TEST_F(ExportDialogTest, ScopeCaptionsFollowTheSelection) {
    struct Case {
        int selected;
        QString all, select, unselect;
        bool selectOn, unselectOn;
    };
    // With 20 of 30 selected, unselected shows 10; with none selected both scope choices are
    // greyed; with all 30 selected only unselected is greyed.
    const Case cases[] = {
        {20, "所有 (30)", "被选中 (20)", "未选中 (10)", true, true},
        {0, "所有 (30)", "被选中 (0)", "未选中 (30)", false, false},
        {30, "所有 (30)", "被选中 (30)", "未选中 (0)", true, false},
    };
    for (const Case& c : cases) {
        // The document is shared by all cases, so earlier selections are cleared first.
        doc.UnselectAll();
        selectFirst(c.selected);
        auto d = dialog();
        auto *all = child<QRadioButton>(d.get(), "rbtnAll"), *sel = child<QRadioButton>(d.get(), "rbtnSelect"),
             *unsel = child<QRadioButton>(d.get(), "rbtnUnselect");
        EXPECT_EQ(all->text(), c.all);
        EXPECT_EQ(sel->text(), c.select);
        EXPECT_EQ(unsel->text(), c.unselect);
        EXPECT_TRUE(all->isEnabled());
        EXPECT_EQ(sel->isEnabled(), c.selectOn) << c.selected;
        EXPECT_EQ(unsel->isEnabled(), c.unselectOn) << c.selected;
        // The selected icons are offered first, else all of them.
        EXPECT_EQ(sel->isChecked(), c.selectOn);
        EXPECT_EQ(all->isChecked(), !c.selectOn);
        EXPECT_EQ(d->windowTitle(), "图标导出 - lib");
        EXPECT_TRUE(child<QRadioButton>(d.get(), "rbtnOrigin")->isChecked());
    }
}

TEST_F(ExportDialogTest, TheLibraryFormatAsksForAFileAndGreysTheFolderChoices) {
    // The last folder used is stored apart from the history list.
    config->WriteString("IconExport", "HistPath", "/stored");
    setHistory({"/one", "/two"});
    int configured = 0;
    TExportDialogHooks hooks;
    // Stands in for the file dialog: browsing always yields x/lib.icl.
    hooks.ChooseLibraryFile = [&](QWidget*, const QString&) { return QString::fromStdString(dir.file("x/lib.icl")); };
    hooks.Configure = [&](QWidget*, TIconExport& exporter) {
        EXPECT_EQ(exporter.Extension(), "JPG");
        ++configured;
    };
    auto d = dialog(hooks);
    auto* target = child<QGroupBox>(d.get(), "groupbTarget");
    auto* edit = child<QLineEdit>(d.get(), "editTargetFolder");
    auto* history = child<QListWidget>(d.get(), "listbHist");
    auto* sizes = child<QGroupBox>(d.get(), "groupbTargetSize");
    auto* settingsButton = child<QPushButton>(d.get(), "atFmtSetting");
    EXPECT_EQ(edit->text(), "/stored");
    EXPECT_EQ(history->count(), 2);
    // Custom size is chosen first, so its width and height fields follow only the format's folder
    // choices.
    child<QRadioButton>(d.get(), "rbtnCustom")->click();

    struct Step {
        QString extension, targetCaption, edit;
        bool folderChoices, settings;
    };
    // The library format empties the target field and greys history and sizes; PNG and JPG bring
    // back the stored folder, and only JPG has settings.
    const Step steps[] = {
        {"PNG", "导出目录", "/stored", true, false},
        {"ICL", "输入ICL文件名", "", false, false},
        {"JPG", "导出目录", "/stored", true, true},
    };
    for (const Step& s : steps) {
        formatEntry(d.get(), s.extension)->click();
        EXPECT_EQ(child<QGroupBox>(d.get(), "rgroupFormats")->title(), "导出格式 [" + s.extension + "]");
        EXPECT_EQ(target->title(), s.targetCaption);
        EXPECT_EQ(edit->text(), s.edit) << s.extension.toStdString();
        EXPECT_EQ(history->isEnabled(), s.folderChoices);
        for (QRadioButton* size : sizes->findChildren<QRadioButton*>())
            EXPECT_EQ(size->isEnabled(), s.folderChoices) << size->objectName().toStdString();
        for (const char* custom : {"editWidth", "editHeight", "lbCustom"})
            EXPECT_EQ(child(d.get(), custom)->isEnabled(), s.folderChoices) << custom;
        EXPECT_EQ(settingsButton->isEnabled(), s.settings);
    }
    settingsButton->click();
    // The settings button was clicked with JPG still chosen, which the hook checks.
    EXPECT_EQ(configured, 1);

    // The browse button with the library format chooses a file, kept across format changes.
    formatEntry(d.get(), "ICL")->click();
    // With the library format, browsing asks for a file through the hook instead of a folder.
    child<QToolButton>(d.get(), "sbtnBrowseFolder")->click();
    EXPECT_EQ(edit->text().toStdString(), dir.file("x/lib.icl"));
    formatEntry(d.get(), "BMP")->click();
    formatEntry(d.get(), "ICL")->click();
    // The chosen file survives a trip to BMP and back.
    EXPECT_EQ(edit->text().toStdString(), dir.file("x/lib.icl"));
}

TEST_F(ExportDialogTest, AnEmptyTargetIsRefusedAndTheDialogEnds) {
    struct Case {
        QString extension, message;
    };
    const Case cases[] = {{"PNG", "您必须输入导出的目录"}, {"ICL", "您必须输入导出的文件名"}};
    for (const Case& c : cases) {
        QString message;
        auto d = dialog();
        // Runs once exec shows the dialog; a target of only spaces counts as empty.
        testsupport::NextModal drive([&](QWidget* shown) {
            formatEntry(shown, c.extension)->click();
            child<QLineEdit>(shown, "editTargetFolder")->setText("   ");
            message = pressOK(*d);
        });
        // The refusal still ends the dialog as accepted.
        EXPECT_EQ(d->exec(), QDialog::Accepted);
        EXPECT_EQ(message, c.message);
    }
    // Neither refusal writes any file into the temporary folder.
    EXPECT_TRUE(testsupport::fileNamesIn(dir.path()).empty());
}

TEST_F(ExportDialogTest, ExportingToANewFolderKeepsNineFoldersNewestFirst) {
    std::vector<std::string> nine;
    // Nine folders fill the history.
    for (int n = 0; n < 9; ++n) nine.push_back(dir.file("old" + std::to_string(n)));
    setHistory(nine);
    selectFirst(5);
    const fs::path tenth = dir.path() / "tenth";
    int png = -1;
    {
        auto d = dialog();
        formatEntry(d.get(), "PNG")->click();
        png = d->SelectedFormat();
        child<QRadioButton>(d.get(), "rbtn48")->click();
        // The spaces around the typed folder are trimmed: the history's first entry is the bare
        // path.
        child<QLineEdit>(d.get(), "editTargetFolder")->setText(" " + QString::fromStdString(tenth.string()) + " ");
        EXPECT_EQ(pressOK(*d), "成功导出5个图标");
        EXPECT_EQ(d->result(), QDialog::Accepted);
        auto* history = child<QListWidget>(d.get(), "listbHist");
        ASSERT_EQ(history->count(), 9);
        EXPECT_EQ(history->item(0)->text().toStdString(), tenth.string());
        // The history stays at nine: the new folder goes first, old0 to old7 move down one, and
        // old8 drops out.
        EXPECT_EQ(history->item(8)->text().toStdString(), nine[7]);
    }
    // One file per icon at the size chosen, named after the icons.
    EXPECT_EQ(testsupport::fileNamesIn(tenth),
              (std::vector<std::string>{"icon0.PNG", "icon1.PNG", "icon2.PNG", "icon3.PNG", "icon4.PNG"}));
    EXPECT_EQ(config->ReadInteger("IconExport", "HistPathCount"), 9);
    EXPECT_EQ(config->ReadString("IconExport", "HistPath0"), tenth.string());
    EXPECT_EQ(config->ReadString("IconExport", "HistPath"), tenth.string());
    EXPECT_EQ(config->ReadInteger("IconExport", "FormatID"), png);
    const std::vector<std::uint8_t> bytes = testsupport::readFile(tenth / "icon3.PNG");
    ASSERT_GT(bytes.size(), 24u);
    // A PNG file's header stores width and height as 4-byte big-endian values in bytes 16 to 23,
    // so 48 lies in bytes 19 and 23.
    EXPECT_EQ(bytes[19], 48);  // the width and height in the PNG header
    EXPECT_EQ(bytes[23], 48);
}

TEST_F(ExportDialogTest, ATypedLibraryThatExistsIsReplacedOnlyWhenTheUserSaysSo) {
    const std::string file = dir.file("kept.icl");
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        // A 3-byte file, so a size above 3 afterwards shows it was replaced.
        testsupport::writeFile(file, {'o', 'l', 'd'});
        auto d = dialog();
        formatEntry(d.get(), "ICL")->click();
        child<QLineEdit>(d.get(), "editTargetFolder")->setText(QString::fromStdString(file));
        QString question, message;
        // Set up inside the question's handler, so it catches only the message that follows the
        // answer.
        std::unique_ptr<testsupport::NextModal> result;  // the message after the answer
        testsupport::NextModal ask(
            [&](QWidget* shown) {
                auto* box = qobject_cast<QMessageBox*>(shown);
                ASSERT_NE(box, nullptr);
                question = box->text();
                result = std::make_unique<testsupport::NextModal>(testsupport::closeMessageBox(&message), box);
                box->button(answer)->click();
            },
            d.get());
        child<QPushButton>(d.get(), "atOK")->click();
        EXPECT_TRUE(question.contains("kept.icl"));
        EXPECT_EQ(d->result(), QDialog::Accepted);
        const std::size_t size = testsupport::readFile(file).size();
        if (answer == QMessageBox::Yes) {
            // Replaced: all 30 icons, since none are selected.
            EXPECT_EQ(message, "成功导出30个图标");
            EXPECT_GT(size, 3u);
        } else {
            EXPECT_EQ(size, 3u);
        }
    }
}

TEST_F(ExportDialogTest, AFailedExportLeavesTheHistoryAlone) {
    // A file where the folder should be.
    testsupport::writeFile(dir.path() / "blocked", {1});
    auto d = dialog();
    formatEntry(d.get(), "ICO")->click();
    child<QLineEdit>(d.get(), "editTargetFolder")->setText(QString::fromStdString(dir.file("blocked")));
    const QString message = pressOK(*d);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.startsWith("成功导出"));
    // The failed export adds nothing to the history.
    EXPECT_EQ(child<QListWidget>(d.get(), "listbHist")->count(), 0);
}

TEST_F(ExportDialogTest, TheStoredFormatIsChosenWithinTheListAndKeptAfterCancel) {
    const int last = io.ExporterCount() - 1;
    // Stored indices are clamped into the exporter list: -3 gives 0, and last + 1 or 999 give the
    // last.
    const std::pair<int, int> cases[] = {{-3, 0}, {1, 1}, {last, last}, {last + 1, last}, {999, last}};
    for (auto [stored, chosen] : cases) {
        config->WriteInteger("IconExport", "FormatID", stored);
        auto d = dialog();
        EXPECT_EQ(d->SelectedFormat(), chosen) << stored;
    }
    {
        // Starts from the stored 999, which chooses the last format, before ICL is picked.
        auto d = dialog();
        formatEntry(d.get(), "ICL")->click();
        d->reject();
    }
    // Cancel still stores the format picked; ICL's index is 1 in the exporter list.
    EXPECT_EQ(config->ReadInteger("IconExport", "FormatID"), 1);
    // With no folder stored and no history, the dialog starts in the current folder.
    EXPECT_EQ(config->ReadString("IconExport", "HistPath"), fs::current_path().string());
}

TEST(PlugInOptDialog, QualityPresetsFollowTheValueAndSetIt) {
    TfrmPlugInOpt d(nullptr, TfrmPlugInOpt::tabJpg, 75);
    auto* slider = child<QSlider>(&d, "sliderQuality");
    auto* edit = child<QSpinBox>(&d, "editQuality");
    auto* preset = child<QComboBox>(&d, "combQuality");
    // Each pair is a quality and the preset it should select: up to 30, 31 to 50, 51 to 80, and
    // above 80; -5 and 150 show as 0 and 100.
    const std::pair<int, QString> values[] = {{-5, "文件最小"}, {30, "文件最小"}, {31, "中等"},     {50, "中等"},
                                              {51, "高"},       {80, "高"},       {81, "文件最大"}, {150, "文件最大"}};
    for (auto [value, name] : values) {
        d.SetQuality(value);
        const int shown = std::clamp(value, 0, 100);
        EXPECT_EQ(slider->value(), shown);
        EXPECT_EQ(edit->value(), shown);
        EXPECT_EQ(preset->currentText(), name) << value;
    }
    edit->setValue(42);  // typing moves the slider and the preset
    EXPECT_EQ(slider->value(), 42);
    EXPECT_EQ(preset->currentText(), "中等");
    slider->setValue(90);
    EXPECT_EQ(edit->value(), 90);
    const int presets[] = {30, 50, 80, 100};
    for (int i = 0; i < 4; ++i) {
        preset->setCurrentIndex(i);
        // Setting the index in code does not emit activated, so it is emitted by hand as a user's
        // choice would.
        emit preset->activated(i);
        // Preset i stands for quality 30, 50, 80 or 100.
        EXPECT_EQ(d.Value(), presets[i]);
        EXPECT_EQ(edit->value(), presets[i]);
    }
    child<QPushButton>(&d, "btnReset")->click();
    EXPECT_EQ(d.Value(), 75);
    // Reset goes back to the value the dialog was opened with, 75, which falls in the 51 to 80
    // preset.
    EXPECT_EQ(preset->currentText(), "高");
}

TEST(PlugInOptDialog, SettingsReachTheFileOnlyWhenConfirmed) {
    TIconIO io;
    struct Case {
        const char* extension;
        const char* choice;  // the page's combo box, or the JPEG spin box
        const char *section, *key;
        int set, fallback;
    };
    // JPEG's quality is a spin box; the TIFF and PNM pages use combo boxes whose index is the
    // value stored.
    const Case cases[] = {
        {"JPG", "editQuality", "PlugIn_Jpeg_SavePara", "Quality", 40, 75},
        {"TIF", "combTifComp", "PlugIn_Tiff_SavePara", "Compress", 1, 0},
        {"PBM", "combCompress", "PlugIn_Pnm_SavePara", "StoredType", 1, 0},
    };
    for (const Case& c : cases) {
        for (bool confirm : {false, true}) {
            // A fresh folder for each run, so a confirmed earlier run leaves no settings behind.
            testsupport::TempDir dir;
            const std::string settings = dir.file("settings.ini");
            io.Initialize(settings);
            std::string error;
            testsupport::NextModal answer([&](QWidget* shown) {
                auto* d = qobject_cast<TfrmPlugInOpt*>(shown);
                ASSERT_NE(d, nullptr);
                if (auto* spin = shown->findChild<QSpinBox*>(c.choice))
                    spin->setValue(c.set);
                else
                    child<QComboBox>(shown, c.choice)->setCurrentIndex(c.set);
                EXPECT_EQ(d->Value(), c.set);
                child<QPushButton>(shown, confirm ? "btnOK" : "btnCancel")->click();
            });
            // True only when the dialog is confirmed, and only then is the section written.
            EXPECT_EQ(ConfigureExporter(nullptr, *io.FindExporter(c.extension), settings, error), confirm);
            EXPECT_EQ(error, "");
            const TIniFile ini(settings);
            EXPECT_EQ(ini.SectionExists(c.section), confirm) << c.extension;
            // The fallback -1 shows a missing key, since the values set are 40 and 1.
            EXPECT_EQ(ini.ReadInteger(c.section, c.key, -1), confirm ? c.set : -1) << c.extension;
        }
    }
    // Formats without settings open nothing.
    io.Initialize("");
    std::string error;
    // PNG has no settings page, so the call returns false without showing anything.
    EXPECT_FALSE(ConfigureExporter(nullptr, *io.FindExporter("PNG"), "", error));
}

TEST(PlugInOptDialog, ResetGivesEachPageItsDefault) {
    const std::pair<TfrmPlugInOpt::Page, const char*> pages[] = {{TfrmPlugInOpt::tabPnm, "combCompress"},
                                                                 {TfrmPlugInOpt::tabTif, "combTifComp"}};
    for (auto [page, combo] : pages) {
        // Opened with 1; reset sets both pages back to index 0.
        TfrmPlugInOpt d(nullptr, page, 1);
        EXPECT_EQ(d.Value(), 1);
        child<QPushButton>(&d, "btnReset")->click();
        EXPECT_EQ(d.Value(), 0);
        EXPECT_EQ(child<QComboBox>(&d, combo)->currentIndex(), 0);
    }
}

TEST(ExportCommands, TheLibraryAndTheFavouritesOpenTheDialogUnderTheirNames) {
    testsupport::MainWindowHarness harness;
    harness.OpenWindow();
    TfrmMain& window = *harness.window;
    const testsupport::TempDir& dir = harness.dir;
    TKvIconList list;
    testsupport::addSolidIcons(list, 3);
    TKvIcl icl;
    // The file name has a space, which the window title keeps as "my lib".
    ASSERT_TRUE(icl.SaveToFile(dir.file("my lib.icl"), list));
    ASSERT_TRUE(window.OpenDocument(QString::fromStdString(dir.file("my lib.icl"))));
    testsupport::addSolidIcons(window.Session().FavIcons(), 2);
    window.Session().Favorites().AddItems(0, 1);
    // Refreshes the commands so both export commands can be triggered.
    window.UpdateCommands();

    QAction* library = window.Command("atTool_Export");
    EXPECT_EQ(library->shortcut(), QKeySequence(Qt::Key_F8));
    const std::pair<QAction*, QString> commands[] = {{library, "图标导出 - my lib"},
                                                     {window.Command("atFav_Export"), "图标导出 - 收藏夹"}};
    for (auto [command, title] : commands) {
        QString shown, scope;
        testsupport::NextModal look([&](QWidget* dialog) {
            shown = dialog->windowTitle();
            scope = child<QRadioButton>(dialog, "rbtnAll")->text();
            // Cancelled at once; only the title and scope caption are read.
            static_cast<QDialog*>(dialog)->reject();
        });
        command->trigger();
        EXPECT_EQ(shown, title);
        // The library holds three icons and the favourites two.
        EXPECT_EQ(scope, command == library ? "所有 (3)" : "所有 (2)");
    }

    // On the toolbar right after the acquisition button.
    auto* bar = window.findChild<QToolBar*>("ToolBar1");
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> actions = bar->actions();
    const auto at = std::find(actions.begin(), actions.end(), library);
    ASSERT_NE(at, actions.end());
    ASSERT_NE(at, actions.begin());
    // The button just before the export command on the toolbar is the acquisition button.
    EXPECT_EQ(bar->widgetForAction(*(at - 1))->objectName(), "tbtnAcquire");
}
