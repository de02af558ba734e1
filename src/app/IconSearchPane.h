#pragma once
// The search pane: a keyword and the colour depths and sizes an icon must have. A valid request
// is kept and handed to the window, which runs the search once the click has been handled.
#include <array>
#include <cstdint>

#include <QString>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace glyphary {

struct TIconSearchRequest {
    QString Keyword;  // as typed, not trimmed
    // Bit 0 "any depth", bits 1..7 the depths 1, 4, 8, 15, 16, 24, 32.
    std::uint8_t DepthFlags = 0;
    // Bit 0 "any size", bits 1..8 the squares 16 .. 128, bit 9 any other size.
    std::uint16_t SizeFlags = 0;
};

class TfrmIconSearchOpt : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIconSearchOpt(QWidget* parent = nullptr);

    // The last request that passed the checks.
    const TIconSearchRequest& Request() const { return request_; }
    QLineEdit* KeyEdit() const { return editKey_; }
    // The flags the boxes give now, each bit set exactly when its box is checked.
    std::uint8_t DepthFlags() const;
    std::uint16_t SizeFlags() const;

signals:
    // A checked request is waiting in Request().
    void StartSearch();

private:
    void AllClicked(QCheckBox* all, const QList<QCheckBox*>& items);
    void ItemClicked(QCheckBox* all, QCheckBox* item);
    void atSearchExecute();

    QCheckBox* ckcAll_;
    std::array<QCheckBox*, 7> ckcDepths_{};
    QCheckBox* cksAll_;
    std::array<QCheckBox*, 9> cksSizes_{};  // the eight squares, then "other"
    QLineEdit* editKey_;
    QPushButton* atSearch_;
    // Set while a handler changes boxes itself, so that the handlers of those boxes keep still.
    bool updating_ = false;
    TIconSearchRequest request_;
};

}  // namespace glyphary
