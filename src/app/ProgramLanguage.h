#pragma once
// The program speaks Simplified Chinese by default whatever the desktop's language, and so do
// the parts of it that Qt draws: file, colour and folder dialogs, standard buttons, edit menus.
// English is the other choice: the program's own English catalogue, and Qt's texts as they are.
#include <string>

class QCoreApplication;
class QTranslator;

namespace glyphary {

// The setting's values.
inline constexpr const char* kLanguageChinese = "zh_CN";
inline constexpr const char* kLanguageEnglish = "en";

// Makes `language` (kLanguageChinese or kLanguageEnglish; anything else is Chinese) the default
// locale and installs its translator, owned by `app`. Chinese loads Qt's own translations for it
// (Debian's qt6-translations-l10n); English loads the program's catalogue. nullptr when there is
// nothing to load: Qt then stays English and the program Chinese. The engine's messages go
// through the same translator from then on.
QTranslator* InstallProgramLanguage(QCoreApplication& app, const std::string& language = kLanguageChinese);

}  // namespace glyphary
