/*
 * Shows a folder box with history, a filter box, and a table of the folder's files; the ticked
 * files are passed to onExtractFile_ as full paths. Choosing a folder or a filter stops the
 * current scan and starts a new one. The scan thread writes rows and counts into a Scan under its
 * mutex, and a 10 ms timer moves them into TFileListModel in slices of about 8 ms. Stopped scans
 * wait in stopping_ until their threads report the end. The timer stops once nothing is left to
 * take. The filter index and folder history are kept in the config under "FileForm".
 */
#include "FilesPane.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <deque>
#include <mutex>

#include "FileListModel.h"
#include "acquire/FileFilter.h"
#include "acquire/GetIconFilesThread.h"
#include "core/Text.h"
#include "library/Config.h"

namespace glyphary {

namespace {

// Entry i here and in kFilterMenuEntries both lead to ChooseFilter(i), so the two lists must keep
// the same order. The menu loop reads kFileFilterCount entries.
const char* const kFilterEntries[] = {QT_TRANSLATE_NOOP("glyphary", "所有文件"), QT_TRANSLATE_NOOP("glyphary", "图标"),
                                      QT_TRANSLATE_NOOP("glyphary", "图标库"),
                                      QT_TRANSLATE_NOOP("glyphary", "应用程序"),
                                      QT_TRANSLATE_NOOP("glyphary", "图像文件")};
const char* const kFilterMenuEntries[] = {
    QT_TRANSLATE_NOOP("glyphary", "所有文件(&A)"), QT_TRANSLATE_NOOP("glyphary", "图标(&C)"),
    QT_TRANSLATE_NOOP("glyphary", "图标库(&L)"), QT_TRANSLATE_NOOP("glyphary", "应用程序(&A)"),
    QT_TRANSLATE_NOOP("glyphary", "图像文件(&I)")};
// Pixel widths of the name, type and count columns, applied again on every resize of the table.
constexpr int kColumnWidths[] = {150, 150, 50};
// Results are taken over in slices of at most this long, so that the window keeps answering
// while a big folder fills the list.
constexpr qint64 kTakeBudgetNs = 8'000'000;
// Milliseconds between takes while results are pending.
constexpr int kTakeInterval = 10;

}  // namespace

// One scan: its thread, and what it has handed over and the window has not taken yet.
struct TfrmFile::Scan : TIconFilesSink {
    // Guards every field below except thread: the scan thread calls the sink methods, and the
    // window reads through TakeResults and Scanning.
    std::mutex lock;
    std::deque<std::vector<std::string>> rows;
    // Each entry is the arrival position of the first counted row and the counts that follow from
    // it.
    std::deque<std::pair<int, std::vector<int>>> counts;
    bool ended = false;
    std::unique_ptr<TGetIconFilesThread> thread;

    ~Scan() override { thread.reset(); }  // the thread ends before what it writes to goes
    void AddFileRows(std::vector<std::string> names) override {
        std::lock_guard guard(lock);
        rows.push_back(std::move(names));
    }
    void SetIconCounts(int first, std::vector<int> values) override {
        std::lock_guard guard(lock);
        counts.emplace_back(first, std::move(values));
    }
    // The flag is ignored; ended only tells TakeResults and Scanning that nothing more will come.
    void ScanEnded(bool) override {
        std::lock_guard guard(lock);
        ended = true;
    }
    bool Ended() {
        std::lock_guard guard(lock);
        return ended;
    }
};

// LoadSettings runs last because ChooseFilter touches combFilter_ and filterEntries_ and may
// rescan, so the widgets, the model and take_ must exist first.
TfrmFile::TfrmFile(TConfig& config, const TIconIO& io, QWidget* parent) : QWidget(parent), config_(config), io_(io) {
    setObjectName("frmFile");
    combFolder_ = new QComboBox(this);
    combFolder_->setObjectName("combFolder");
    combFolder_->setEditable(true);
    // NoInsert: folders typed in reach the box only through history_, in SetFolder and
    // FillFolderBox.
    combFolder_->setInsertPolicy(QComboBox::NoInsert);
    combFolder_->setMaxVisibleItems(12);
    combFolder_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    combFilter_ = new QComboBox(this);
    combFilter_->setObjectName("combFilter");
    for (const char* entry : kFilterEntries) combFilter_->addItem(QCoreApplication::translate("glyphary", entry));

    model_ = new TFileListModel(this);
    // A table: a tree view lays out every row again as rows arrive, which a folder of many
    // thousands of files would feel.
    listvFile_ = new QTableView(this);
    listvFile_->setObjectName("listvFile");
    listvFile_->setModel(model_);
    listvFile_->setShowGrid(false);
    listvFile_->setWordWrap(false);
    listvFile_->setCornerButtonEnabled(false);
    listvFile_->verticalHeader()->hide();
    // Rows have a fixed height of one text line plus 4 pixels, so the table does not size each
    // row.
    listvFile_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    listvFile_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    listvFile_->horizontalHeader()->setHighlightSections(false);
    listvFile_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    listvFile_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Selection only marks the current row; extraction goes by the ticks.
    listvFile_->setSelectionMode(QAbstractItemView::SingleSelection);
    listvFile_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listvFile_->setIconSize(QSize(16, 16));
    listvFile_->setContextMenuPolicy(Qt::CustomContextMenu);
    listvFile_->horizontalHeader()->setSectionsClickable(true);
    listvFile_->horizontalHeader()->setSortIndicatorShown(false);
    listvFile_->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < 3; ++c) listvFile_->setColumnWidth(c, kColumnWidths[c]);
    // The filter resets column widths on resize and turns the space key into a tick toggle.
    listvFile_->installEventFilter(this);

    atExtract_ = new QAction(QCoreApplication::translate("glyphary", "提取图标"), this);
    atExtract_->setObjectName("atExtract");
    atExtract_->setStatusTip(QCoreApplication::translate("glyphary", "从已经选择的文件中提取图标"));
    atExtract_->setToolTip(atExtract_->statusTip());
    atSelectAll_ = new QAction(QCoreApplication::translate("glyphary", "选择所有(&A)"), this);
    atSelectAll_->setObjectName("atSelectAll");
    atInvertSelect_ = new QAction(QCoreApplication::translate("glyphary", "反向选择(&I)"), this);
    atInvertSelect_->setObjectName("atInvertSelect");
    pmFile_ = new QMenu(this);
    pmFile_->setObjectName("pmFile");
    pmFile_->addAction(atExtract_);
    QMenu* filters = pmFile_->addMenu(QCoreApplication::translate("glyphary", "过滤"));
    auto* group = new QActionGroup(this);
    // The entries are in one exclusive action group, so ticking one filter unticks the rest.
    for (int i = 0; i < kFileFilterCount; ++i) {
        QAction* entry = filters->addAction(QCoreApplication::translate("glyphary", kFilterMenuEntries[i]));
        entry->setCheckable(true);
        group->addAction(entry);
        filterEntries_.push_back(entry);
        connect(entry, &QAction::triggered, this, [this, i] { ChooseFilter(i); });
    }
    pmFile_->addSeparator();
    pmFile_->addAction(atSelectAll_);
    pmFile_->addAction(atInvertSelect_);

    auto* extract = new QToolButton(this);
    extract->setDefaultAction(atExtract_);
    extract->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(combFolder_, 1);
    top->addWidget(combFilter_);
    top->addWidget(extract);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(listvFile_, 1);

    // Created idle; only StartScan starts it, and TakeResults stops it.
    take_ = new QTimer(this);
    take_->setInterval(kTakeInterval);
    connect(take_, &QTimer::timeout, this, &TfrmFile::TakeResults);
    // activated fires only on user choices, so setCurrentIndex inside ChooseFilter does not call
    // back into it.
    connect(combFilter_, &QComboBox::activated, this, &TfrmFile::ChooseFilter);
    connect(combFolder_, &QComboBox::activated, this, &TfrmFile::FolderChosen);
    connect(combFolder_->lineEdit(), &QLineEdit::returnPressed, this, &TfrmFile::FolderEntered);
    // A click on any column of a row toggles that row's tick.
    connect(listvFile_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { model_->ToggleChecked(index.row()); });
    connect(listvFile_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmFile::ColumnClicked);
    connect(listvFile_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmFile_->popup(listvFile_->viewport()->mapToGlobal(p)); });
    connect(atExtract_, &QAction::triggered, this, &TfrmFile::Extract);
    connect(atSelectAll_, &QAction::triggered, this, [this] { model_->SetAllChecked(); });
    connect(atInvertSelect_, &QAction::triggered, this, [this] { model_->InvertChecked(); });
    // Both row insertion and reset can change whether any row exists, which is what UpdateActions
    // checks.
    connect(model_, &QAbstractItemModel::rowsInserted, this, &TfrmFile::UpdateActions);
    connect(model_, &QAbstractItemModel::modelReset, this, &TfrmFile::UpdateActions);
    LoadSettings();
    UpdateActions();
}

TfrmFile::~TfrmFile() {
    // The filter and folder history are written before the scans are stopped.
    SaveSettings();
    // Each scan stops and is waited for as it goes.
    if (scan_) scan_->thread->Stop();
    for (auto& scan : stopping_) scan->thread->Stop();
}

void TfrmFile::LoadSettings() {
    int index = config_.ReadInteger("FileForm", "Filter");
    // A value no entry has would list nothing, with nothing in the box to say why.
    if (index < 0 || index >= kFileFilterCount) index = 0;
    ChooseFilter(index);
    // The history must be loaded before FillFolderBox lists it.
    history_.Load(config_, "FileForm");
    FillFolderBox();
}

void TfrmFile::SaveSettings() {
    config_.WriteInteger("FileForm", "Filter", filterIndex_);
    history_.Save(config_, "FileForm");
}

void TfrmFile::FillFolderBox() {
    // The box's signals are blocked while it is cleared and refilled.
    const QSignalBlocker blocker(combFolder_);
    combFolder_->clear();
    for (const std::string& folder : history_.Entries()) combFolder_->addItem(QString::fromStdString(folder));
    // No entry is current; the edit field shows folder_ instead.
    combFolder_->setCurrentIndex(-1);
    combFolder_->setEditText(folder_);
}

void TfrmFile::SetFolder(const QString& path) {
    // The order matters: folder_ is set first so that FillFolderBox shows it, and the rescan comes
    // last.
    folder_ = path;
    history_.Add(path.toStdString());
    FillFolderBox();
    Rescan();
}

void TfrmFile::SetFilter(const QString& masks) {
    filter_ = NormalizeFilter(masks.toStdString());
    Rescan();
}

void TfrmFile::ChooseFilter(int index) {
    filterIndex_ = index;
    combFilter_->setCurrentIndex(index);
    // The menu entry is ticked only for an index it has; the filter is set in any case.
    if (index >= 0 && index < kFileFilterCount) filterEntries_[static_cast<std::size_t>(index)]->setChecked(true);
    SetFilter(QString::fromStdString(FilterForEntry(index, io_)));
}

void TfrmFile::FolderChosen(int index) {
    const QString text = combFolder_->itemText(index).trimmed();
    // A blank entry, or the folder already shown as judged by SameFolderPath, does not rescan.
    if (!text.isEmpty() && !SameFolderPath(text.toStdString(), folder_.trimmed().toStdString())) SetFolder(text);
}

void TfrmFile::FolderEntered() {
    const QString text = combFolder_->currentText();
    // The same guard as FolderChosen, applied to the text typed into the box.
    if (!text.trimmed().isEmpty() && !SameFolderPath(text.trimmed().toStdString(), folder_.trimmed().toStdString()))
        SetFolder(text);
}

void TfrmFile::Rescan() {
    // With no folder, the old scan and list are left as they are.
    if (folder_.trimmed().isEmpty()) return;
    // The old scan is stopped before the list is cleared. TakeResults reads only scan_, so nothing
    // the old scan still delivers reaches the new list.
    StopScan();
    model_->Clear();
    // New rows come in the folder's own order until a column is clicked again.
    listvFile_->horizontalHeader()->setSortIndicatorShown(false);
    StartScan();
}

void TfrmFile::StopScan() {
    if (!scan_) return;
    // The window does not wait: a scan busy with a slow file or folder ends in its own time,
    // and nothing it hands over from now on is shown.
    scan_->thread->Stop();
    // The stopped scan is kept alive in stopping_ until its thread reports the end; TakeResults
    // then drops it.
    stopping_.push_back(std::move(scan_));
}

void TfrmFile::StartScan() {
    scan_ = std::make_unique<Scan>();
    // The thread writes into *scan_, so the Scan must outlive it; Scan's destructor resets the
    // thread first.
    scan_->thread = std::make_unique<TGetIconFilesThread>(filter_, folder_.toStdString(), *scan_);
    take_->start();
}

bool TfrmFile::Scanning() const {
    if (!scan_) return false;
    std::lock_guard guard(scan_->lock);
    // A scan counts as busy until it has ended and everything it handed over has been taken.
    return !scan_->ended || !scan_->rows.empty() || !scan_->counts.empty();
}

void TfrmFile::TakeResults() {
    // Ended stopped scans are dropped here; destroying one destroys its thread.
    std::erase_if(stopping_, [](const std::unique_ptr<Scan>& scan) { return scan->Ended(); });
    if (scan_) {
        QElapsedTimer slice;
        slice.start();
        // Every row of a scan is handed over before its first count.
        while (slice.nsecsElapsed() < kTakeBudgetNs) {
            std::vector<std::string> rows;
            // An empty batch of rows falls through to SetIconCounts with no counts, which changes
            // nothing.
            std::pair<int, std::vector<int>> counts{0, {}};
            {
                std::lock_guard guard(scan_->lock);
                if (!scan_->rows.empty()) {
                    rows = std::move(scan_->rows.front());
                    scan_->rows.pop_front();
                } else if (!scan_->counts.empty()) {
                    counts = std::move(scan_->counts.front());
                    scan_->counts.pop_front();
                } else {
                    // Nothing is pending now; more may come on a later tick.
                    break;
                }
            }
            if (!rows.empty())
                model_->AppendRows(rows);
            else
                model_->SetIconCounts(counts.first, counts.second);
        }
    }
    // Scanning locks scan_ again, so results that arrive after the loop keep the timer running.
    if (!Scanning() && stopping_.empty()) take_->stop();
}

bool TfrmFile::FolderBoxHasFocus() const { return combFolder_->hasFocus() || combFolder_->lineEdit()->hasFocus(); }

void TfrmFile::ColumnClicked(int column) {
    // The new sort is derived from the previous one and the clicked column. Rows that arrive later
    // are appended unsorted until the next click.
    sort_ = ClickFileColumn(sort_, column);
    model_->Sort(sort_);
    listvFile_->horizontalHeader()->setSortIndicatorShown(true);
    listvFile_->horizontalHeader()->setSortIndicator(column,
                                                     sort_.Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TfrmFile::Extract() {
    // With no handler set, extraction does nothing, not even the message below.
    if (!onExtractFile_) return;
    const std::vector<std::string> names = model_->TickedNames();
    if (names.empty()) {
        QMessageBox::information(this, QCoreApplication::translate("glyphary", "晶墨 4.0"),
                                 QStringLiteral("Please select files at first"));
        return;
    }
    // A slash is added only if missing: "/tmp" and "a.ico" give "/tmp/a.ico".
    const QString folder = folder_.endsWith('/') ? folder_ : folder_ + '/';
    for (const std::string& name : names) onExtractFile_(folder + QString::fromStdString(name));
}

void TfrmFile::UpdateActions() {
    const bool any = model_->rowCount() > 0;
    // Enabled as soon as any row exists, whether or not any row is ticked.
    for (QAction* action : {atExtract_, atSelectAll_, atInvertSelect_}) action->setEnabled(any);
}

bool TfrmFile::eventFilter(QObject* watched, QEvent* event) {
    if (watched == listvFile_) {
        if (event->type() == QEvent::Resize) {
            // Every resize restores the fixed widths, undoing any width the user dragged.
            for (int c = 0; c < 3; ++c) listvFile_->setColumnWidth(c, kColumnWidths[c]);
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            // With no current row the row is -1, which ToggleChecked ignores. The key is consumed
            // so the view does not also act on it.
            model_->ToggleChecked(listvFile_->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace glyphary
