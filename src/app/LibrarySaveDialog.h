#pragma once
// The file dialog that names a library saved for the first time, with the choice of adding it
// to the catalogue under one of its folders.
#include <QString>

class QWidget;

namespace glyphary {

class TLibraryCatalogue;

struct TLibrarySaveChoice {
    QString FileName;
    bool AddToCatalogue = false;
    QString FolderPath;  // "" for the root, "\A\B" below it
};

// False when the user cancelled.
bool AskLibrarySaveFile(QWidget* parent, TLibraryCatalogue& catalogue, const QString& startFolder,
                        TLibrarySaveChoice& choice);

}  // namespace glyphary
