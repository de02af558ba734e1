#pragma once
// The program speaks Simplified Chinese whatever the desktop's language, and so do the parts
// of it that Qt draws: file, colour and folder dialogs, standard buttons, edit menus.
class QCoreApplication;
class QTranslator;

namespace glyphary {

// Makes Simplified Chinese (China) the default locale and loads Qt's own translations for it
// (Debian's qt6-translations-l10n). The translator installed, owned by `app`; none when they
// are not installed, and Qt then stays English.
QTranslator* InstallProgramLanguage(QCoreApplication& app);

}  // namespace glyphary
