#pragma once
// Captions laid out once: the same few hundred names are measured and drawn on every paint,
// and shaping text is the dearest part of it.
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <string_view>

namespace glyphary {

class TCaptionTextCache {
public:
    struct Text {
        QStaticText layout;
        int width = 0;
    };

    // The caption in `font`, laid out for drawing; the cache starts afresh when the font
    // changes or it grows large.
    const Text& Get(std::string_view utf8, const QFont& font);
    // Only the width: eliding a name measures several candidates, of which one is drawn.
    int Width(std::string_view utf8, const QFont& font);
    int LineHeight(const QFont& font);

private:
    void use(const QFont& font);

    QFont font_;
    int lineHeight_ = 0;
    QHash<QByteArray, Text> texts_;
    QHash<QByteArray, int> widths_;
};

}  // namespace glyphary
