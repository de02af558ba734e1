#pragma once
// The built-in icon editor ("内建图标编辑器"): the images of one icon by format, the chosen one
// at its real size, and what can be done to it: delete it, add a converted copy, make a colour
// transparent, save it as a file. A borderless pane of the main window that always shows the one
// icon selected in the main grid, or nothing.
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

namespace glyphary {

class TIconIO;
class TKvIcon;

class TfrmIconProp : public QWidget {
    Q_OBJECT
public:
    TfrmIconProp(TIconIO& io, QWidget* parent = nullptr);

    // Shows `icon` (not owned; nullptr shows nothing): its first 16 images listed, the first one
    // shown.
    void SetIcon(TKvIcon* icon);
    TKvIcon* Icon() const { return icon_; }
    // Whether the editor shows `icon` with the images it has now.
    bool Shows(const TKvIcon* icon) const;
    // Called after an image was deleted or added.
    void SetOnIconChanged(std::function<void(TfrmIconProp*)> callback) { onIconChanged_ = std::move(callback); }
    // Called after an image was made transparent: the grids showing the icon repaint it.
    void SetOnIconRepaint(std::function<void(TfrmIconProp*)> callback) { onIconRepaint_ = std::move(callback); }

    // The image of the selected list entry; -1 when there is none.
    int CurrentImage() const;
    QComboBox* FormatList() const { return combFormats_; }
    QFrame* PreviewArea() const { return panel1_; }
    QLabel* Preview() const { return imgFormat_; }
    QAction* DeleteFormatAction() const { return atDeleteFormat_; }
    QMenu* SaveAsMenu() const { return pmSaveas_; }

    // The operations of the buttons, each on the current image and doing nothing without one.
    void DeleteFormat();
    void MakeTransparent();
    // The colour at pixel (x, y) of the current image becomes transparent.
    void MakeTransparentAt(int x, int y);
    void ConvertFormat();
    // Asks for a file, then saves the current image there; `tag` 1 ICO, 2 BMP, 3 JPG, 4 PNG.
    void SaveImageAs(int tag);
    // Saves the current image as the file the save dialog named; false when the exporter failed
    // (its text shown) or none was found.
    bool SaveImageTo(int tag, const QString& fileName);

    static constexpr int kMaxListed = 16;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPreview();
    void PlacePreview();
    void UpdateStates();
    void RepaintIcon();

    TIconIO& io_;
    TKvIcon* icon_ = nullptr;
    std::function<void(TfrmIconProp*)> onIconChanged_;
    std::function<void(TfrmIconProp*)> onIconRepaint_;
    QComboBox* combFormats_;
    QFrame* panel1_;
    QLabel* imgFormat_;
    QAction* atDeleteFormat_;
    QToolButton *sbtnDelete_, *sbtnTransparent_, *sbtnConvert_, *sbtnSaveas_;
    QMenu* pmSaveas_;
};

}  // namespace glyphary
