#pragma once
// The properties of the open library: its name and folder, icon and image counts, the distinct
// image formats and the size of its icon data.
#include <QString>

class QWidget;

namespace glyphary {

class TKvIconList;

void ShowLibraryProperties(QWidget* parent, const TKvIconList& icons, const QString& path);

}  // namespace glyphary
