/*
 * Translators are installed for one language while the object lives, and the system's error
 * messages are switched along with them. The application object must exist first, and destruction
 * returns the messages to Russian.
 */
#include "i18n/Translators.h"

#include "i18n/SystemMessages.h"

#include <QCoreApplication>
#include <QLibraryInfo>

TTranslators::TTranslators(TInterfaceLanguage language) {
    SetSystemMessagesLanguage(language);
    if (language == TInterfaceLanguage::ilEnglish) {
        if (FOwn.load(QStringLiteral("tarvocharts_en"), QStringLiteral(":/translations")))
            QCoreApplication::installTranslator(&FOwn);
    } else {
        if (FQt.load(QStringLiteral("qtbase_ru"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&FQt);
        // Qt asks the translator installed last first, so the supplement goes before Qt's own
        // Russian.
        if (FQtSupplement.load(QStringLiteral("qtbase_supplement_ru"),
                               QStringLiteral(":/translations")))
            QCoreApplication::installTranslator(&FQtSupplement);
    }
}

TTranslators::~TTranslators() {
    // Removing a translator that was never installed does nothing, so no record of the installed
    // ones is needed.
    QCoreApplication::removeTranslator(&FQtSupplement);
    QCoreApplication::removeTranslator(&FQt);
    QCoreApplication::removeTranslator(&FOwn);
    SetSystemMessagesLanguage(TInterfaceLanguage::ilRussian);
}
