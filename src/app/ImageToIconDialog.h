#pragma once
// The image-to-icon dialog ("图像转换图标"): a picture from an image file (with its pages), the
// clipboard or a screen capture is zoomed, cut out with a free or a fixed-size frame and turned
// into the bitmap of a new icon at a chosen size and depth, with an optional transparent colour.
// The state and its rules live in TImageToIcon; the dialog shows them.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <string>

#include "acquire/ImageToIcon.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QAction;

namespace glyphary {

class TIconIO;
class TGraphView;
class TGraphPreview;

struct TImageToIconHooks {
    // The open dialog: the files chosen, none when cancelled. By default a file dialog.
    std::function<QStringList(QWidget* parent, const QString& filter)> ChooseFiles;
    // Takes a picture of the screen: false when cancelled (`error` empty) or failed. By default
    // the registry's screen-capture importer; with neither the capture button is off.
    using CaptureFn = std::function<bool(QWidget* parent, TBitmap& picture, std::string& error)>;
    CaptureFn Capture;
};

struct TImageToIconResult {
    TBitmap Bitmap;  // the preview: target size and depth
    bool Transparent = false;
    int X = 0, Y = 0;        // the preview pixel whose colour becomes transparent
    std::string SourceFile;  // the picture's file; empty when it came from elsewhere
    QStringList Files;       // several image files chosen instead: the caller imports them
};

class TfrmGraph : public QDialog {
    Q_OBJECT
public:
    TfrmGraph(QWidget* parent, TIconIO& io, TImageToIconHooks hooks = {});

    // False, with the reader's text in Converter().LastError(), when the file cannot be read;
    // the picture shown stays.
    bool LoadFile(const QString& fileName);
    // An empty bitmap loads nothing.
    void LoadBitmap(const TBitmap& bitmap);
    const TImageToIcon& Converter() const { return graph_; }
    // Set when several files were chosen in the open dialog.
    const QStringList& ChosenFiles() const { return files_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void FormActivate();
    void SourceLoaded(const QString& source);
    void ShowWorking();
    void ShowFrame();
    void ShowPreview();
    void ShowLabels();
    void tbtnToolClick(int tool);
    void imageMainMouseDown(QPoint point);
    void imageMainMouseMove(QPoint point);
    void imageMainMouseUp(QPoint point);
    void imagePreviewMouseUp(QPoint point);
    void rgroupIconSizeClick(int entry);
    void rgroupBitCountClick(int entry);
    void combPageCloseUp(int page);
    void atAllExecute();
    void atRestoreExecute();
    void atClipboardExecute();
    void atClipboardUpdate();
    void btnOpenImageClick();
    void btnScnCapClick();
    QStringList ChooseFiles();
    void ShowError(const QString& text);

    TIconIO& io_;
    TImageToIconHooks hooks_;
    TImageToIcon graph_;
    QStringList files_;
    int customWidth_ = 32, customHeight_ = 32;
    bool activated_ = false;

    TGraphView* imageMain_ = nullptr;
    TGraphPreview* imagePreview_ = nullptr;
    QButtonGroup* tools_ = nullptr;
    QButtonGroup* rgroupIconSize_ = nullptr;
    QButtonGroup* rgroupBitCount_ = nullptr;
    QLineEdit* editTrap_ = nullptr;
    QLabel *lbSource_ = nullptr, *lbImageSize_ = nullptr, *lbScaling_ = nullptr, *lbSelectSize_ = nullptr;
    QComboBox* combPage_ = nullptr;
    QAction* atClipboard_ = nullptr;
    QPushButton* atOK_ = nullptr;
    QPushButton* btnScnCap_ = nullptr;
};

// Shows the dialog over the picture of `fileName`, or else of `bitmap` (none: the open dialog
// comes first). True with the converted bitmap on OK, or with the files when several were
// chosen; false when cancelled or when the file cannot be read (after saying why).
bool AskImageToIcon(QWidget* parent, TIconIO& io, const QString& fileName, const TBitmap& bitmap,
                    TImageToIconResult& result, TImageToIconHooks hooks = {});

}  // namespace glyphary
