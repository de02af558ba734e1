#include "ProgramLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/EngineText.h"

// The catalogue is compiled into a static library: nothing would pull it into the program.
static void initTranslations() { Q_INIT_RESOURCE(glyphary_translations); }

namespace glyphary {

namespace {
// The engine's messages through the same catalogue; translate() may be called from its workers.
std::string translateEngineText(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}
}  // namespace

QTranslator* InstallProgramLanguage(QCoreApplication& app, const std::string& language) {
    InstallEngineTranslator(translateEngineText);
    auto* translator = new QTranslator(&app);
    bool loaded;
    if (language == kLanguageEnglish) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        initTranslations();
        loaded = translator->load(QStringLiteral(":/i18n/glyphary_en.qm"));
    } else {
        const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
        QLocale::setDefault(chinese);
        // "qt" is the catalogue that pulls in the translations of every installed Qt module.
        loaded = translator->load(chinese, QStringLiteral("qt"), QStringLiteral("_"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    if (!loaded) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

}  // namespace glyphary
