#pragma once
// Importing a published package from the desktop: the package dialog shows its information
// and libraries and lets the user choose; the progress dialog runs the import worker.
#include <QString>

class QWidget;

namespace glyphary {

class TLibraryCatalogue;

// Shows the package, imports the chosen libraries into the Library folder and catalogue.
// False when the package could not be read, the user cancelled or the import failed.
bool ImportPackage(QWidget* parent, const QString& fileName, TLibraryCatalogue& catalogue);

}  // namespace glyphary
