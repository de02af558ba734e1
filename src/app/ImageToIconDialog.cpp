/*
 * Runs the picture-to-icon dialog around the converter in graph_. Tool, pointer, size, depth and
 * page choices go into the converter. The Show helpers copy its working picture, frame, preview,
 * transparent colour and size texts back to the widgets. A picture comes from a file, the
 * clipboard or a capture hook. If none is loaded when the dialog first shows, the open dialog
 * repeats until one loads or the user gives up. Choosing more than one file closes the dialog, and
 * AskImageToIcon then returns the file list instead of a picture.
 */
#include "ImageToIconDialog.h"

#include <iterator>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "CustomSizeDialog.h"
#include "DialogFilter.h"
#include "GraphView.h"
#include "QtBitmap.h"
#include "io/IconIO.h"

namespace glyphary {

namespace {

QString kCaption() { return QCoreApplication::translate("glyphary", "图像转换图标"); }
QString kNoTransparency() { return QCoreApplication::translate("glyphary", "没有透明色"); }
// Id of the custom-size radio button, one past the last fixed size. With N fixed sizes the ids run
// 0..N-1 and custom is N.
constexpr int kCustomEntry = static_cast<int>(std::size(kGraphIconSizes));

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The registry's screen capture: the importer without an extension. Its page is the picture
// captured; a cancel is no failure to report.
TImageToIconHooks::CaptureFn registryCapture(TIconIO& io) {
    // The first importer with an empty extension is taken as the capture source. If there is none,
    // the empty function leaves the capture button disabled.
    for (int i = 0; i < io.ImporterCount(); ++i) {
        TIconImport* importer = &io.Importers(i);
        if (!importer->Extension().empty()) continue;
        return [importer](QWidget*, TBitmap& picture, std::string& error) {
            int captureType = 0;
            if (importer->GetPage(std::string(), captureType, &picture)) return true;
            // A cancelled capture yields an empty error, which btnScnCapClick does not report.
            error = importer->LastError() == TIconImport_ScnCap::kCancelled ? std::string() : importer->LastError();
            return false;
        };
    }
    return {};
}

}  // namespace

TfrmGraph::TfrmGraph(QWidget* parent, TIconIO& io, TImageToIconHooks hooks)
    : QDialog(parent), io_(io), hooks_(std::move(hooks)) {
    // A hook supplied by the caller takes precedence; the registry is searched only when none was
    // given.
    if (!hooks_.Capture) hooks_.Capture = registryCapture(io_);
    setWindowTitle(kCaption());
    CreateControls();
    // Start values: 32 x 32 at 24 bits, no transparent colour, the zoom-in tool.
    rgroupIconSize_->button(2)->setChecked(true);
    rgroupBitCount_->button(4)->setChecked(true);
    tools_->button(static_cast<int>(TGraphTool::ZoomIn))->setChecked(true);
    // Called directly because setChecked emits no idClicked, and the converter and cursor must
    // still get the tool.
    tbtnToolClick(static_cast<int>(TGraphTool::ZoomIn));
    ShowWorking();
    ShowPreview();
    // Sets the clipboard action's state now, since dataChanged fires only on later changes.
    atClipboardUpdate();
    resize(920, 660);
}

void TfrmGraph::CreateControls() {
    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools_ = new QButtonGroup(this);
    const char* toolNames[] = {"tbtnZoomIn", "tbtnZoomOut", "tbtnRMarquee", "tbtnFMarquee"};
    const QString toolCaptions[] = {QCoreApplication::translate("glyphary", "放大"),
                                    QCoreApplication::translate("glyphary", "缩小"),
                                    QCoreApplication::translate("glyphary", "任意大小的选取框"),
                                    QCoreApplication::translate("glyphary", "固定大小的选取框")};
    // Each button's id is its tag, and tbtnToolClick casts it to TGraphTool. The order of the
    // names must therefore follow that enum's values.
    for (int tag = 0; tag < 4; ++tag) {
        auto* button = new QToolButton(toolbar);
        button->setObjectName(toolNames[tag]);
        button->setText(toolCaptions[tag]);
        button->setToolTip(toolCaptions[tag]);
        button->setCheckable(true);
        tools_->addButton(button, tag);
        toolbar->addWidget(button);
    }
    connect(tools_, &QButtonGroup::idClicked, this, &TfrmGraph::tbtnToolClick);
    toolbar->addSeparator();
    // Builds a toolbar action that calls `run` when triggered.
    auto action = [this, toolbar](const char* name, const QString& caption, void (TfrmGraph::*run)()) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        a->setToolTip(caption);
        connect(a, &QAction::triggered, this, run);
        toolbar->addAction(a);
        return a;
    };
    atClipboard_ = action("atClipboard", QCoreApplication::translate("glyphary", "从WINDOWS粘贴板拷贝图像"),
                          &TfrmGraph::atClipboardExecute);
    action("atAll", QCoreApplication::translate("glyphary", "将整个图片转成一个图标"), &TfrmGraph::atAllExecute);
    action("atRestore", QCoreApplication::translate("glyphary", "将图片恢复成原始状态"), &TfrmGraph::atRestoreExecute);
    // Keeps the clipboard action enabled only while the clipboard holds an image.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TfrmGraph::atClipboardUpdate);

    imageMain_ = new TGraphView(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("paneImage");
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setWidget(imageMain_);
    connect(imageMain_, &TGraphView::PointerDown, this, &TfrmGraph::imageMainMouseDown);
    connect(imageMain_, &TGraphView::PointerMove, this, &TfrmGraph::imageMainMouseMove);
    connect(imageMain_, &TGraphView::PointerUp, this, &TfrmGraph::imageMainMouseUp);

    // The preview sits on a dark field, so that white and see-through parts both show.
    auto* previewGroup = new QGroupBox(QCoreApplication::translate("glyphary", "预览"), this);
    auto* previewPane = new QFrame(previewGroup);
    previewPane->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    previewPane->setBackgroundRole(QPalette::Dark);
    previewPane->setAutoFillBackground(true);
    // Leaves room for the largest custom size plus the pane's margins and frame, so the pane does
    // not grow with the preview.
    previewPane->setMinimumSize(kCustomIconSizeMax + 12, kCustomIconSizeMax + 12);
    imagePreview_ = new TGraphPreview(previewPane);
    auto* paneLayout = new QVBoxLayout(previewPane);
    // Narrow margins, so that the largest preview fits the pane's size without widening it.
    paneLayout->setContentsMargins(4, 4, 4, 4);
    paneLayout->addWidget(imagePreview_, 0, Qt::AlignCenter);
    auto* previewLayout = new QVBoxLayout(previewGroup);
    previewLayout->addWidget(previewPane);
    connect(imagePreview_, &TGraphPreview::Clicked, this, &TfrmGraph::imagePreviewMouseUp);
    editTrap_ = new QLineEdit(this);
    editTrap_->setObjectName("editTrap");
    editTrap_->setReadOnly(true);
    auto* trapRow = new QHBoxLayout;
    trapRow->addWidget(new QLabel(QCoreApplication::translate("glyphary", "透明色"), this));
    trapRow->addWidget(editTrap_);

    auto* sizeGroup = new QGroupBox(QCoreApplication::translate("glyphary", "目标大小"), this);
    sizeGroup->setObjectName("rgroupIconSize");
    auto* sizeGrid = new QGridLayout(sizeGroup);
    rgroupIconSize_ = new QButtonGroup(this);
    // The loop includes kCustomEntry, adding the custom button after the fixed sizes.
    for (int entry = 0; entry <= kCustomEntry; ++entry) {
        const int side = entry < kCustomEntry ? kGraphIconSizes[entry] : 0;
        auto* radio = new QRadioButton(entry < kCustomEntry ? QStringLiteral("%1 X %1").arg(side)
                                                            : QCoreApplication::translate("glyphary", "自定义"),
                                       sizeGroup);
        rgroupIconSize_->addButton(radio, entry);
        // Five buttons per column: for example, entry 7 goes to row 2 of column 1.
        sizeGrid->addWidget(radio, entry % 5, entry / 5);
    }
    connect(rgroupIconSize_, &QButtonGroup::idClicked, this, &TfrmGraph::rgroupIconSizeClick);

    auto* depthGroup = new QGroupBox(QCoreApplication::translate("glyphary", "目标颜色深度"), this);
    depthGroup->setObjectName("rgroupBitCount");
    auto* depthColumn = new QVBoxLayout(depthGroup);
    rgroupBitCount_ = new QButtonGroup(this);
    const QString depths[] = {QCoreApplication::translate("glyphary", "单色 (1bpp)"),
                              QCoreApplication::translate("glyphary", "16色 (4bpp)"),
                              QCoreApplication::translate("glyphary", "256色 (8bpp)"),
                              QCoreApplication::translate("glyphary", "16位色 (16 Bits)"),
                              QCoreApplication::translate("glyphary", "真彩色 (24 Bits)")};
    // Ids 0..4 index kGraphBitCounts in rgroupBitCountClick.
    for (int entry = 0; entry < 5; ++entry) {
        auto* radio = new QRadioButton(depths[entry], depthGroup);
        rgroupBitCount_->addButton(radio, entry);
        depthColumn->addWidget(radio);
    }
    connect(rgroupBitCount_, &QButtonGroup::idClicked, this, &TfrmGraph::rgroupBitCountClick);

    auto label = [this](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(name);
        return l;
    };
    lbSource_ = label("lbSource", QCoreApplication::translate("glyphary", "文件名:"));
    lbImageSize_ = label("lbImageSize", QString());
    lbScaling_ = label("lbScaling", QString());
    lbSelectSize_ = label("lbSelectSize", QString());
    combPage_ = new QComboBox(this);
    combPage_->setObjectName("combPage");
    combPage_->setMinimumWidth(60);
    // activated fires only on a user's choice, not on the clear and setCurrentIndex in
    // SourceLoaded.
    connect(combPage_, &QComboBox::activated, this, &TfrmGraph::combPageCloseUp);

    auto* btnOpenImage = new QPushButton(QCoreApplication::translate("glyphary", "打开文件(&O)"), this);
    btnOpenImage->setObjectName("btnOpenImage");
    btnOpenImage->setAutoDefault(false);
    connect(btnOpenImage, &QPushButton::clicked, this, &TfrmGraph::btnOpenImageClick);
    btnScnCap_ = new QPushButton(QCoreApplication::translate("glyphary", "屏幕捕获(&S)"), this);
    btnScnCap_->setObjectName("btnScnCap");
    btnScnCap_->setAutoDefault(false);
    // With no capture function, the button stays disabled and its handler has nothing to call.
    btnScnCap_->setEnabled(static_cast<bool>(hooks_.Capture));
    connect(btnScnCap_, &QPushButton::clicked, this, &TfrmGraph::btnScnCapClick);
    atOK_ = new QPushButton(QCoreApplication::translate("glyphary", "确认(&O)"), this);
    atOK_->setObjectName("atOK");
    atOK_->setDefault(true);
    connect(atOK_, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QCoreApplication::translate("glyphary", "取消(&C)"), this);
    cancel->setObjectName("btnCancel");
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(previewGroup);
    right->addLayout(trapRow);
    right->addWidget(sizeGroup);
    right->addWidget(depthGroup);
    right->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(scroll, 1);
    middle->addLayout(right);
    auto* info = new QHBoxLayout;
    for (QLabel* l : {lbSource_, lbImageSize_, lbScaling_, lbSelectSize_}) info->addWidget(l, 1);
    info->addWidget(new QLabel(QCoreApplication::translate("glyphary", "图像页:"), this));
    info->addWidget(combPage_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOpenImage);
    buttons->addWidget(btnScnCap_);
    buttons->addStretch();
    buttons->addWidget(atOK_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(middle, 1);
    layout->addLayout(info);
    layout->addLayout(buttons);
}

bool TfrmGraph::LoadFile(const QString& fileName) {
    // On failure the labels and page list stay as they were, and the caller reads
    // graph_.LastError.
    if (!graph_.LoadFromFile(fileName.toStdString())) return false;
    SourceLoaded(QFileInfo(fileName).fileName());
    return true;
}

void TfrmGraph::LoadBitmap(const TBitmap& bitmap) {
    // An empty bitmap is ignored, leaving the current picture and labels untouched.
    if (bitmap.Width() == 0 || bitmap.Height() == 0) return;
    graph_.LoadFromBitmap(bitmap);
    SourceLoaded(QCoreApplication::translate("glyphary", "无"));
}

void TfrmGraph::SourceLoaded(const QString& source) {
    lbSource_->setText(QCoreApplication::translate("glyphary", "文件名: %1").arg(source));
    combPage_->clear();
    // Pages are listed by their zero-based number, so a combo index equals a page index.
    for (int page = 0; page < graph_.PageCount(); ++page) combPage_->addItem(QString::number(page));
    combPage_->setCurrentIndex(0);
    ShowWorking();
}

void TfrmGraph::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show runs FormActivate; later shows, such as after minimising, do not.
    if (activated_) return;
    activated_ = true;
    // Without a picture the open dialog comes first, once the converter is on the screen.
    QMetaObject::invokeMethod(this, &TfrmGraph::FormActivate, Qt::QueuedConnection);
}

void TfrmGraph::FormActivate() {
    // Repeats until a picture loads. A failed load shows its error and asks again.
    while (graph_.Empty()) {
        const QStringList files = ChooseFiles();
        if (files.size() != 1) {
            // Cancelled, or several files for the caller to import.
            if (files.size() > 1) files_ = files;
            reject();
            return;
        }
        if (!LoadFile(files.first())) ShowError(text(graph_.LastError()));
    }
}

QStringList TfrmGraph::ChooseFiles() {
    const QString filter = DialogFilter(io_.GetFilter(1, nullptr));
    // A caller's chooser replaces the standard file dialog.
    if (hooks_.ChooseFiles) return hooks_.ChooseFiles(this, filter);
    return QFileDialog::getOpenFileNames(this, QStringLiteral("Open image"), QString(), filter);
}

void TfrmGraph::ShowError(const QString& message) { QMessageBox::warning(this, kCaption(), message); }

void TfrmGraph::ShowWorking() {
    imageMain_->SetPicture(graph_.Working());
    ShowFrame();
    ShowLabels();
}

void TfrmGraph::ShowFrame() {
    // The fixed frame is drawn with a wider pen than the dotted free one.
    imageMain_->SetFrame(graph_.FrameOutline(), graph_.Tool() == TGraphTool::FixedFrame ? 2 : 1);
}

void TfrmGraph::ShowPreview() {
    imagePreview_->SetPicture(graph_.PreviewShown());
    // The colour goes into the style sheet as six hex digits padded with zeros. For example, 0xFF
    // gives #0000ff.
    if (const auto colour = graph_.TransparentColor()) {
        editTrap_->setText(QString());
        editTrap_->setStyleSheet(
            QStringLiteral("QLineEdit { background: #%1; }").arg(*colour, 6, 16, QLatin1Char('0')));
    } else {
        editTrap_->setText(kNoTransparency());
        editTrap_->setStyleSheet(QString());
    }
    // OK stays disabled until the converter holds a selection to turn into an icon.
    atOK_->setEnabled(graph_.HasSelection());
}

void TfrmGraph::ShowLabels() {
    lbImageSize_->setText(text(graph_.ImageSizeText()));
    lbScaling_->setText(text(graph_.ScalingText()));
    lbSelectSize_->setText(text(graph_.SelectSizeText()));
}

void TfrmGraph::tbtnToolClick(int tool) {
    graph_.SetTool(static_cast<TGraphTool>(tool));
    switch (graph_.Tool()) {
        case TGraphTool::ZoomIn: imageMain_->setCursor(ZoomCursor(true)); break;
        case TGraphTool::ZoomOut: imageMain_->setCursor(ZoomCursor(false)); break;
        case TGraphTool::FreeFrame: imageMain_->setCursor(Qt::CrossCursor); break;
        case TGraphTool::FixedFrame: imageMain_->setCursor(Qt::ArrowCursor); break;
    }
    ShowFrame();
    ShowLabels();
}

void TfrmGraph::imageMainMouseDown(QPoint point) {
    // When PointerDown reports a change, the whole working picture is shown again; the frame and
    // labels are refreshed in either case.
    if (graph_.PointerDown({point.x(), point.y()})) ShowWorking();
    ShowFrame();
    ShowLabels();
}

void TfrmGraph::imageMainMouseMove(QPoint point) {
    graph_.PointerMove({point.x(), point.y()});
    ShowFrame();
    // Labels change only while a drag is in progress; plain moves just redraw the frame.
    if (graph_.Dragging()) ShowLabels();
}

void TfrmGraph::imageMainMouseUp(QPoint point) {
    // The preview is rebuilt only when the release changed the selection.
    if (graph_.PointerUp({point.x(), point.y()})) ShowPreview();
    ShowFrame();
    ShowLabels();
}

void TfrmGraph::imagePreviewMouseUp(QPoint point) {
    // Clicking the preview picks the transparent colour at that point; the preview is shown again
    // only if the pick succeeded.
    if (graph_.PickTransparent({point.x(), point.y()})) ShowPreview();
}

void TfrmGraph::rgroupIconSizeClick(int entry) {
    if (entry == kCustomEntry) {
        // The remembered size changes only when the size dialog is confirmed.
        int width = customWidth_, height = customHeight_;
        if (AskCustomSize(this, width, height)) customWidth_ = width, customHeight_ = height;
        // Applied even when the size dialog is cancelled, falling back to the last confirmed
        // custom size.
        graph_.SetTargetSize(customWidth_, customHeight_);
    } else if (entry >= 0 && entry < kCustomEntry) {
        graph_.SetTargetSize(kGraphIconSizes[entry], kGraphIconSizes[entry]);
    }
    ShowFrame();
    ShowPreview();
    ShowLabels();
}

void TfrmGraph::rgroupBitCountClick(int entry) {
    // Entries outside 0..4 would index past kGraphBitCounts, so they are ignored.
    if (entry < 0 || entry >= 5) return;
    graph_.SetBitCount(kGraphBitCounts[entry]);
    ShowPreview();
}

void TfrmGraph::combPageCloseUp(int page) {
    // Re-picking the current page keeps the working picture and its edits.
    if (page == graph_.Page()) return;
    graph_.SetPage(page);
    ShowWorking();
}

void TfrmGraph::atAllExecute() {
    graph_.SelectAll();
    ShowPreview();
}

void TfrmGraph::atRestoreExecute() {
    graph_.Restore();
    ShowWorking();
}

void TfrmGraph::atClipboardUpdate() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    atClipboard_->setEnabled(data && data->hasImage());
}

void TfrmGraph::atClipboardExecute() {
    const TBitmap picture = BitmapFromQImage(QApplication::clipboard()->image());
    // A zero width means the clipboard image could not be converted, so it is reported instead of
    // loaded.
    if (picture.Width() == 0) {
        ShowError(QCoreApplication::translate("glyphary", "无法从粘贴板读取图像."));
        return;
    }
    LoadBitmap(picture);
}

void TfrmGraph::btnOpenImageClick() {
    const QStringList files = ChooseFiles();
    if (files.isEmpty()) return;
    // Several files cannot share one frame, so the dialog closes and hands them to the caller.
    if (files.size() > 1) {
        // Several pictures are made into icons whole, by the caller.
        files_ = files;
        reject();
        return;
    }
    if (!LoadFile(files.first())) ShowError(text(graph_.LastError()));
}

void TfrmGraph::btnScnCapClick() {
    if (!hooks_.Capture) return;
    TBitmap picture;
    std::string error;
    if (!hooks_.Capture(this, picture, error)) {
        // An empty error means the capture was cancelled, which needs no message.
        if (!error.empty()) ShowError(text(error));
        return;
    }
    LoadBitmap(picture);
}

bool AskImageToIcon(QWidget* parent, TIconIO& io, const QString& fileName, const TBitmap& bitmap,
                    TImageToIconResult& result, TImageToIconHooks hooks) {
    TfrmGraph dialog(parent, io, std::move(hooks));
    // A file name takes precedence; the bitmap is used only when the name is empty.
    if (!fileName.isEmpty()) {
        if (!dialog.LoadFile(fileName)) {
            // A file that fails to load is reported here, and the dialog never opens.
            QMessageBox::warning(parent, kCaption(), text(dialog.Converter().LastError()));
            return false;
        }
    } else {
        dialog.LoadBitmap(bitmap);
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Checked before the accept result, because the dialog rejects itself when several files are
    // chosen.
    if (dialog.ChosenFiles().size() > 1) {
        result.Files = dialog.ChosenFiles();
        return true;
    }
    if (!accepted) return false;
    const TImageToIcon& graph = dialog.Converter();
    // The result is read from the converter's preview and transparency state as they stood when OK
    // was pressed.
    result.Bitmap = graph.Preview();
    result.Transparent = graph.Transparent();
    result.X = graph.TransparentPoint().x;
    result.Y = graph.TransparentPoint().y;
    result.SourceFile = graph.SourceFile();
    return true;
}

}  // namespace glyphary
