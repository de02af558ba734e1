#pragma once
// Icons of one flat colour, so that painted pixels tell which icon is where.
#include <QColor>

#include "core/IconList.h"

namespace testsupport {

glyphary::TKvIcon solidIcon(int size, QColor colour, const char* name = "");
// A distinct opaque colour for icon `i`.
QColor iconColour(int i);
void addSolidIcons(glyphary::TKvIconList& list, int count, int size = 32);

}  // namespace testsupport
