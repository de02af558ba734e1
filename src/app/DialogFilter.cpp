#include "DialogFilter.h"

#include <QStringList>

namespace glyphary {

QString DialogFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) patterns << p.toLower() << p.toUpper();
        patterns.removeDuplicates();
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(' '));
    }
    return entries.join(";;");
}

}  // namespace glyphary
