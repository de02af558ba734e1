#pragma once
// The settings dialog of the exporters that have one ("图像设置"): JPEG quality, the storage
// form of PBM/PGM/PPM files, TIF compression. One page shows; the value goes back to the
// settings file only when the dialog is confirmed.
#include <QDialog>
#include <string>

class QComboBox;
class QSlider;
class QSpinBox;
class QStackedWidget;

namespace glyphary {

class TIconExport;

class TfrmPlugInOpt : public QDialog {
    Q_OBJECT
public:
    enum Page { tabJpg, tabPnm, tabTif };

    TfrmPlugInOpt(QWidget* parent, Page page, int value);

    Page ShownPage() const { return page_; }
    // The page's value: the quality, the storage form or the compression.
    int Value() const;
    // Clamped to 0 ... 100; the preset follows.
    void SetQuality(int quality);

private:
    void combQualityChange(int preset);
    void btnResetClick();

    Page page_;
    QStackedWidget* pages_;
    QSlider* sliderQuality_;
    QSpinBox* editQuality_;
    QComboBox* combQuality_;
    QComboBox* combCompress_;
    QComboBox* combTifComp_;
};

// The exporter's Configure: runs its settings dialog with the saved value and writes the value
// back when confirmed. False for an exporter without settings, a cancelled dialog or a write
// that failed (`error` says why; empty otherwise).
bool ConfigureExporter(QWidget* parent, const TIconExport& exporter, const std::string& settingsFile,
                       std::string& error);

}  // namespace glyphary
