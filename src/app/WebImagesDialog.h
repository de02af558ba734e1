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

class TKvIconList;
class TKvImageListView;

class TfrmImpWebPage : public QDialog {
    Q_OBJECT
public:
    // Shows `files` (not owned; its filter is turned off) and appends icons to `target`.
    TfrmImpWebPage(QWidget* parent, TKvImageFileList& files, TKvIconList& target);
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
// close-after-extract box in `closeAfter`; false when cancelled.
bool ShowWebImages(QWidget* parent, TKvImageFileList& files, TKvIconList& target, bool& closeAfter);

}  // namespace glyphary
