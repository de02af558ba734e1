#include "DialogFilter.h"

#include <QCoreApplication>
#include <QStringList>

namespace glyphary {

namespace {
// The names the readers and writers give in Chinese, listed for the translation catalogue.
[[maybe_unused]] const char* const kChineseTypeNames[] = {
    QT_TRANSLATE_NOOP("FileTypes", "所有支持的文件"), QT_TRANSLATE_NOOP("FileTypes", "图标"),
    QT_TRANSLATE_NOOP("FileTypes", "应用程序"),       QT_TRANSLATE_NOOP("FileTypes", "图标库"),
    QT_TRANSLATE_NOOP("FileTypes", "晶墨库"),         QT_TRANSLATE_NOOP("FileTypes", "屏幕捕获")};
}  // namespace

QString FileTypeName(const std::string& name) { return QCoreApplication::translate("FileTypes", name.c_str()); }

QString DialogFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) patterns << p.toLower() << p.toUpper();
        patterns.removeDuplicates();
        // The text is the type's name, then its patterns in brackets.
        QString text = parts[i];
        const qsizetype bracket = text.indexOf(QStringLiteral(" ("));
        text = FileTypeName(text.left(bracket).toStdString()) + (bracket < 0 ? QString() : text.mid(bracket));
        entries << QStringLiteral("%1 (%2)").arg(text, patterns.join(' '));
    }
    return entries.join(";;");
}

}  // namespace glyphary
