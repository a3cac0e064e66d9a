#pragma once

#include "i18n/LanguageChoice.h"

#include <QTranslator>

// The translations the interface language needs, installed into the application for the lifetime
// of the object: for English the program's own, for Russian Qt's, for the dialogs and buttons Qt
// draws itself (the program's texts are written in Russian, Qt's in English), with the program's
// supplement for the few texts Qt's Russian lacks. The system's error messages speak the
// language meanwhile too.
class TTranslators {
public:
    explicit TTranslators(TInterfaceLanguage language);
    TTranslators(const TTranslators&) = delete;
    TTranslators& operator=(const TTranslators&) = delete;
    ~TTranslators();

    // Whether each translation was found and installed.
    bool HasOwn() const { return !FOwn.isEmpty(); }
    bool HasQt() const { return !FQt.isEmpty(); }

private:
    QTranslator FOwn;
    QTranslator FQt;
    QTranslator FQtSupplement;
};
