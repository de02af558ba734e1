#pragma once
// The engine's messages are written in Chinese, as the command line prints them. The desktop
// program shows them in its interface's language: it installs a translator once at start, and
// every message a user may see passes through it. The catalogue tool finds the messages by their
// markers, EngineText and ENGINE_TEXT_NOOP (its -tr-function-alias option reads them as its own),
// so the engine needs nothing of the program's toolkit.
#include <initializer_list>
#include <string>
#include <string_view>

namespace glyphary {

// The translation of `text` (UTF-8) in the catalogue's `context`; must be safe to call from any
// thread.
using TEngineTranslator = std::string (*)(const char* context, const char* text);

// Installed by the desktop program before engine work starts; nullptr gives every text as written.
void InstallEngineTranslator(TEngineTranslator translator);

// `text` in the interface's language. Called with the literal itself, EngineText("engine", "..."),
// for the catalogue tool to find it; with a constant only when ENGINE_TEXT_NOOP marks its literal.
std::string EngineText(const char* context, const char* text);

// Marks a text kept in a constant for the catalogue tool (read as QT_TRANSLATE_NOOP); the value
// is the text as written, translated where it is shown: EngineText("engine", kConstant).
#define ENGINE_TEXT_NOOP(context, text) text

// `text` with %1 ... %9 replaced by args[0] ... args[8]: filled after translation, so that a
// translator sees one whole sentence and may move its parts. The arguments are not searched for
// placeholders themselves.
std::string FillText(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace glyphary
