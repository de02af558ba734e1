/*
 * Writes each icon as a numbered line, with its name converted from GBK and every image listed as
 * size and bit depth.
 */
#include "IconText.h"

#include "core/Gbk.h"

namespace glyphary::cli {

void appendIconLines(const TKvIconList& icons, std::string& out) {
    for (int i = 0; i < icons.Count(); ++i) {
        const TKvIcon& icon = icons.Items(i);
        // Numbers are 1-based, matching the positions --select uses.
        out += std::to_string(i + 1) + " " + gbkToUtf8(icon.Name()) + ":";
        for (int j = 0; j < icon.ImageCount(); ++j) {
            ImageFormat f = icon.Format(j);
            // The first image follows a space and later ones follow ", ", for example "1 app:
            // 16x16@32, 32x32@8".
            out += (j ? ", " : " ") + std::to_string(f.width) + "x" + std::to_string(f.height) + "@" +
                   std::to_string(f.bitCount);
        }
        out += '\n';
    }
}

}  // namespace glyphary::cli
