#pragma once

#include "i18n/LanguageChoice.h"

#include <QString>

// The system's own message for an error number (what strerror says), in the interface's
// language where the system speaks it: Russian from the C library's Russian messages, English
// as the C library writes them. The language is Russian until one is set.
QString SystemErrorText(int error);

// The language SystemErrorText speaks from now on.
void SetSystemMessagesLanguage(TInterfaceLanguage language);
