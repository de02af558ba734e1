/*
 * Holds the process-wide translator that EngineText sends each message through, giving the text as
 * written when none is installed, and fills numbered placeholders after translation.
 */
#include "EngineText.h"

#include <atomic>

namespace glyphary {

namespace {
// Atomic: engine workers read it while a test may install or remove it.
std::atomic<TEngineTranslator> installed{nullptr};
}  // namespace

void InstallEngineTranslator(TEngineTranslator translator) { installed.store(translator); }

std::string EngineText(const char* context, const char* text) {
    const TEngineTranslator translator = installed.load();
    return translator ? translator(context, text) : std::string(text);
}

std::string FillText(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // Only '%' followed by a digit 1 to 9 naming an existing argument is replaced; '%0', '%%'
        // or '%3' with two arguments stay as written. FillText("%2 of %1", {"a", "b"}) gives "b of
        // a".
        const std::size_t n = next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '1') : args.size();
        if (text[i] == '%' && n < args.size()) {
            out += args.begin()[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace glyphary
