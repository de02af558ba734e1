/*
 * Builds the search options pane: a keyword with its button, then two groups of checkboxes, colour
 * depths and sizes, each led by an "all" box, inside a scroll area. The "all" box and its items
 * keep each other consistent through AllClicked and ItemClicked, guarded by updating_. Searching
 * checks that there is a keyword and that each group yields some flag, then stores the keyword and
 * both bit masks in request_ and emits StartSearch.
 */
#include "IconSearchPane.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace glyphary {

namespace {

QString kProduct() { return QCoreApplication::translate("glyphary", "晶墨 4.0"); }

struct Box {
    const char* name;
    const char* caption;
};
// Seven depths take flag bits 1 to 7; with bit 0 for "all", they fill a uint8.
constexpr Box kDepthBoxes[] = {
    {"ckcMono", QT_TRANSLATE_NOOP("glyphary", "单色")},    {"ckc16", QT_TRANSLATE_NOOP("glyphary", "16色")},
    {"ckc256", QT_TRANSLATE_NOOP("glyphary", "256色")},    {"ckc15b", QT_TRANSLATE_NOOP("glyphary", "15位色")},
    {"ckc16b", QT_TRANSLATE_NOOP("glyphary", "16位色")},   {"ckc24b", QT_TRANSLATE_NOOP("glyphary", "真彩色(24位)")},
    {"ckcXP", QT_TRANSLATE_NOOP("glyphary", "XP色(32位)")}};
// Nine sizes take bits 1 to 9, so their flags need the uint16.
constexpr Box kSizeBoxes[] = {
    {"cks16", "16 X 16"}, {"cks24", "24 X 24"},    {"cks32", "32 X 32"},
    {"cks48", "48 X 48"}, {"cks64", "64 X 64"},    {"cks80", "80 X 80"},
    {"cks96", "96 X 96"}, {"cks128", "128 X 128"}, {"cksOther", QT_TRANSLATE_NOOP("glyphary", "其它大小")}};

QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(QCoreApplication::translate("glyphary", caption), parent);
    box->setObjectName(name);
    // Every box starts checked, so a fresh pane searches everything.
    box->setChecked(true);
    return box;
}

// A group of boxes, all checked: its "all" box, then one box per entry of `boxes`.
template <std::size_t N>
QGroupBox* group(QWidget* parent, const char* name, const char* title, const Box& all, const Box (&boxes)[N],
                 QCheckBox*& allBox, std::array<QCheckBox*, N>& made) {
    auto* groupBox = new QGroupBox(QCoreApplication::translate("glyphary", title), parent);
    groupBox->setObjectName(name);
    auto* layout = new QVBoxLayout(groupBox);
    allBox = checkBox(groupBox, all.name, all.caption);
    layout->addWidget(allBox);
    for (std::size_t i = 0; i < N; ++i) {
        made[i] = checkBox(groupBox, boxes[i].name, boxes[i].caption);
        layout->addWidget(made[i]);
    }
    return groupBox;
}

// Bit 0 is the "all" box, bit i + 1 the i-th of the others.
template <typename Flags, std::size_t N>
Flags flagsOf(const QCheckBox* all, const std::array<QCheckBox*, N>& items) {
    // With all depths checked this gives 1 + 2 + ... + 128 = 255; with "all" unchecked and only
    // the first two items checked it gives 0b110 = 6.
    Flags flags = all->isChecked() ? 1 : 0;
    for (std::size_t i = 0; i < N; ++i)
        if (items[i]->isChecked()) flags = static_cast<Flags>(flags | (1u << (i + 1)));
    return flags;
}

}  // namespace

TfrmIconSearchOpt::TfrmIconSearchOpt(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QCoreApplication::translate("glyphary", "图标搜索"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The navigation pane can be narrow and short: the options scroll rather than squeeze.
    auto* scroll = new QScrollArea(this);
    // A resizable widget lets the body take the scroll area's width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* layout = new QVBoxLayout(body);

    auto* keyLabel = new QLabel(QCoreApplication::translate("glyphary", "关键词:"), body);
    layout->addWidget(keyLabel);
    editKey_ = new QLineEdit(body);
    editKey_->setObjectName("editKey");
    keyLabel->setBuddy(editKey_);
    // The button stays beside the keyword, in view however far the boxes below scroll.
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(editKey_, 1);
    atSearch_ = new QPushButton(QCoreApplication::translate("glyphary", "搜索(&S)"), body);
    atSearch_->setObjectName("atSearch");
    atSearch_->setDefault(true);
    keyRow->addWidget(atSearch_);
    layout->addLayout(keyRow);

    layout->addWidget(group(body, "groupbColor", QT_TRANSLATE_NOOP("glyphary", "颜色深度"),
                            {"ckcAll", QT_TRANSLATE_NOOP("glyphary", "所有位深")}, kDepthBoxes, ckcAll_, ckcDepths_));
    layout->addWidget(group(body, "groupbSize", QT_TRANSLATE_NOOP("glyphary", "图标大小"),
                            {"cksAll", QT_TRANSLATE_NOOP("glyphary", "所有大小")}, kSizeBoxes, cksAll_, cksSizes_));

    layout->addStretch();

    // Wires one group: "all" sets each item, and an item being cleared clears "all".
    auto rules = [this](QCheckBox* all, const auto& items) {
        // Copied into a QList, the type AllClicked takes.
        const QList<QCheckBox*> list(items.begin(), items.end());
        connect(all, &QCheckBox::toggled, this, [this, all, list] { AllClicked(all, list); });
        for (QCheckBox* item : list)
            connect(item, &QCheckBox::toggled, this, [this, all, item] { ItemClicked(all, item); });
    };
    rules(ckcAll_, ckcDepths_);
    rules(cksAll_, cksSizes_);
    // The button and Enter share one handler, so both run the same checks.
    connect(atSearch_, &QPushButton::clicked, this, &TfrmIconSearchOpt::atSearchExecute);
    // Enter in the keyword searches, as the default button of the form would.
    connect(editKey_, &QLineEdit::returnPressed, this, &TfrmIconSearchOpt::atSearchExecute);
}

std::uint8_t TfrmIconSearchOpt::DepthFlags() const { return flagsOf<std::uint8_t>(ckcAll_, ckcDepths_); }
std::uint16_t TfrmIconSearchOpt::SizeFlags() const { return flagsOf<std::uint16_t>(cksAll_, cksSizes_); }

void TfrmIconSearchOpt::AllClicked(QCheckBox* all, const QList<QCheckBox*>& items) {
    // Set while the pane toggles boxes itself, so the item toggles caused here do not run the
    // rules again.
    if (updating_) return;
    updating_ = true;
    // Unchecking "all" unchecks every item; checking it checks every item.
    for (QCheckBox* item : items) item->setChecked(all->isChecked());
    updating_ = false;
}

void TfrmIconSearchOpt::ItemClicked(QCheckBox* all, QCheckBox* item) {
    // Checking one box never checks "all" again: the user says so with "all" itself.
    if (updating_ || item->isChecked()) return;
    updating_ = true;
    // The AllClicked this toggle triggers returns at once, so the other items keep their state:
    // unchecking one depth leaves the other six checked.
    all->setChecked(false);
    updating_ = false;
}

void TfrmIconSearchOpt::atSearchExecute() {
    const QString keyword = editKey_->text();
    QString refusal;
    // A keyword of blanks only counts as empty; only this case moves the focus.
    if (keyword.trimmed().isEmpty()) {
        editKey_->setFocus();
        refusal = QCoreApplication::translate("glyphary", "您必须输入关键词");
    } else if (DepthFlags() == 0) {
        refusal = QCoreApplication::translate("glyphary", "您必须选择至少一种颜色位深");
    } else if (SizeFlags() == 0) {
        refusal = QCoreApplication::translate("glyphary", "您必须选择至少一种图标大小");
    }
    if (!refusal.isEmpty()) {
        QMessageBox::warning(this, kProduct(), refusal);
        return;
    }
    // The keyword is stored as typed, untrimmed; the flags are read again from the same boxes
    // checked above.
    request_ = {keyword, DepthFlags(), SizeFlags()};
    // Emitted only when every check above has passed.
    emit StartSearch();
}

}  // namespace glyphary
