#pragma once
// The camera: the icon grid's picture saved as an image file of a chosen format and size, and
// opened afterwards when asked.
#include <QDialog>
#include <QImage>
#include <QString>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace glyphary {

class TConfig;
struct TISeeImageIO;

class TfrmCamera : public QDialog {
    Q_OBJECT
public:
    // `snapshot` is the grid's picture; `libraryPath` the open library's file, or "未命名";
    // the first target is `programFolder` + the library's name with the format's extension.
    TfrmCamera(QWidget* parent, TConfig& config, const QString& programFolder, const QImage& snapshot,
               const QString& libraryPath);
    // Writes the chosen format and the open choice back.
    ~TfrmCamera() override;

    // What picking an entry of the format box does.
    void ChooseFormat(int index);
    QString Target() const;
    // The extension (lower case) and description of the chosen format.
    const std::string& Extension() const { return extension_; }
    const QString& Description() const { return description_; }

    // Saves the picture; a failure shows its message and leaves the dialog open.
    void accept() override;

private:
    void Browse();
    void UpdateOK();

    TConfig& config_;
    QImage snapshot_;
    std::vector<const TISeeImageIO*> formats_;
    std::string extension_;
    QString description_;

    QLabel* imgPreview_;
    QComboBox* combFormat_;
    QSpinBox *editWidth_, *editHeight_;
    QLineEdit* editTarget_;
    QPushButton* btnBrow_;
    QCheckBox* ckOpen_;
    QPushButton* atOK_;
};

void ShowCamera(QWidget* parent, TConfig& config, const QString& programFolder, const QImage& snapshot,
                const QString& libraryPath);

}  // namespace glyphary
