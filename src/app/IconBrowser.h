#pragma once
// The browser window ("从WEB页面中提取图标"): a web browser with an address box and its history,
// the favourites as a tree, and the command that turns the pictures of the page on screen into
// icons through the web picture dialog.
#include <QDialog>
#include <memory>
#include <string>

#include "Commands.h"
#include "WebBrowser.h"
#include "acquire/Favorites.h"
#include "acquire/ImageFileList.h"
#include "acquire/UrlHistory.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QSplitter;
class QTemporaryDir;
class QTreeWidget;
class QTreeWidgetItem;

namespace glyphary {

class TConfig;
class TKvIconList;

class TfrmIconBrow : public QDialog, private TWebBrowserEvents {
    Q_OBJECT
public:
    // `create` makes the browser (the web-engine module's entry, or a stand-in); pictures made
    // into icons are appended to `target`.
    TfrmIconBrow(QWidget* parent, TConfig& config, const std::string& favoritesFolder, TKvIconList& target,
                 TCreateWebBrowser create);
    ~TfrmIconBrow() override;

    QAction* Command(const char* name) const { return commands_.Find(name); }
    void UpdateCommands() { commands_.Update(); }
    QComboBox* HistoryBox() const { return combHist_; }
    QTreeWidget* FavoritesTree() const { return treevFavorites_; }
    QWidget* FavoritesPane() const { return paneFavorite_; }
    QProgressBar* ProgressMeter() const { return meterProgress_; }
    QLabel* StatusText() const { return statusText_; }
    TWebBrowser& Browser() { return *browser_; }
    TKvImageFileList& Pictures() { return files_; }
    // Goes to the address as typed: a scheme is added where none is given.
    void NavigateTo(const QString& text);
    // Saves the page and offers its pictures; the dialog comes once the browser has saved it.
    void atExtract_IconExecute();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NavigateComplete(const QUrl& url) override;
    void DownloadBegin() override;
    void DownloadComplete() override;
    void ProgressChange(int progress, int maximum) override;
    void StatusTextChange(const QString& text) override;
    void CommandStateChange(int command, bool enabled) override;

    void CreateCommands();
    void FillHistoryBox(const QString& shown);
    void FillFavoritesTree(const TFavorite& folder, QTreeWidgetItem* parent);
    void treevFavoritesClick(QTreeWidgetItem* node);
    void PagePictures(const std::vector<TPageImage>& images, const QString& archiveFile, const QString& error);

    TConfig& config_;
    TKvIconList& target_;
    TKvImageFileList files_;
    TFavorite favorites_;
    TUrlHistory history_;
    bool downloading_ = false;
    bool extracting_ = false;
    bool stopEnabled_ = false, backEnabled_ = false, forwardEnabled_ = false;
    std::string lastError_;
    // The pictures of the last extraction, in a folder only this user can enter.
    std::unique_ptr<QTemporaryDir> pictureDir_;

    TCommandSet commands_;
    QComboBox* combHist_ = nullptr;
    QWidget* paneFavorite_ = nullptr;
    QTreeWidget* treevFavorites_ = nullptr;
    QSplitter* spFavorite_ = nullptr;
    QProgressBar* meterProgress_ = nullptr;
    QLabel* statusText_ = nullptr;
    std::unique_ptr<TWebBrowser> browser_;
};

// Loads the web-engine module (once, with the engine's sandbox and GPU switches decided for
// this system); nullptr with the reason when it cannot be loaded.
TCreateWebBrowser LoadWebBrowserModule(QString& error);

// The browser window over `target`, modal; returns when it closes. Says why when the web engine
// cannot be loaded.
void RunWebImport(QWidget* parent, TConfig& config, const std::string& favoritesFolder, TKvIconList& target);

}  // namespace glyphary
