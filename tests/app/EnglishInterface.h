#pragma once
// The program's English catalogue installed for the life of the object, as the English setting
// does at start; afterwards the default locale is what it was.
#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "ProgramLanguage.h"

namespace testsupport {

class EnglishInterface {
public:
    EnglishInterface()
        : translator_(glyphary::InstallProgramLanguage(*QCoreApplication::instance(), glyphary::kLanguageEnglish)) {}
    ~EnglishInterface() {
        if (translator_) {
            QCoreApplication::removeTranslator(translator_);
            delete translator_;
        }
        QLocale::setDefault(before_);
    }
    EnglishInterface(const EnglishInterface&) = delete;
    EnglishInterface& operator=(const EnglishInterface&) = delete;

    // False when the catalogue is missing from the program.
    bool Installed() const { return translator_ != nullptr; }

private:
    const QLocale before_;
    QTranslator* translator_;
};

}  // namespace testsupport
