#pragma once
// The web picture selection dialog ("生成图标"): the pictures collected from a web page as a
// grid of thumbnails, narrowed by format and size class, pruned, and turned into icons
// appended to the open library.
#include <QDialog>

#include "acquire/ImageFileList.h"

class QAction;
class QCheckBox;
class QComboBox;
class QPushButton;

namespace glyphary {

class TConfig;
class TKvIconList;
class TKvImageListView;

class TfrmImpWebPage : public QDialog {
    Q_OBJECT
public:
    // Shows `files` (not owned; its filter is turned off) and appends icons to `target`; the
    // close-after-extract box starts as `closeAfter` says.
    TfrmImpWebPage(QWidget* parent, TKvImageFileList& files, TKvIconList& target, bool closeAfter);
    ~TfrmImpWebPage() override;

    bool CloseAfter() const;
    TKvImageListView* View() const { return view_; }
    QComboBox* TypeBox() const { return combType_; }
    QComboBox* SizeBox() const { return combSize_; }
    QCheckBox* CloseBox() const { return ckClose_; }
    QAction* DeleteAction() const { return atDelete_; }
    QAction* SelectAllAction() const { return atSelectAll_; }
    QAction* ExtractAction() const { return atExtract_; }

protected:
    void done(int result) override;

private:
    void combTypeSelect();
    void atDeleteExecute();
    void atSelectAllExecute();
    void atExtractExecute();
    void updateActions();

    TKvImageFileList& files_;
    TKvIconList& target_;
    TKvImageListView* view_;
    QComboBox* combType_;
    QComboBox* combSize_;
    QCheckBox* ckClose_;
    QAction* atDelete_;
    QAction* atSelectAll_;
    QAction* atExtract_;
    QPushButton* btnExtract_;
};

// Shows the dialog modally. True on OK (icons appended to `target`), with the state of the
// close-after-extract box in `closeAfter`; false when cancelled. The box starts as
// `closeAfter` says on entry.
bool ShowWebImages(QWidget* parent, TKvImageFileList& files, TKvIconList& target, bool& closeAfter);
// The same with the box kept in the settings (ImportWeb, CloseAfterExtract): read when the
// dialog opens, written when it closes, however it closes.
bool ShowWebImages(QWidget* parent, TConfig& config, TKvImageFileList& files, TKvIconList& target, bool& closeAfter);

}  // namespace glyphary
