#include "i18n/SystemMessages.h"

#include <atomic>
#include <cstring>
#include <locale.h>

namespace {

// A locale for each language, made once and kept for the process, as outputs written in the
// background may ask for a message while the language changes; its texts are UTF-8. A
// language whose locale the system lacks speaks as the program's own locale does.
locale_t MessagesLocale(TInterfaceLanguage language) {
    static const locale_t russian = ::newlocale(LC_ALL_MASK, "ru_RU.UTF-8", locale_t(0));
    static const locale_t english = ::newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(0));
    return language == TInterfaceLanguage::ilRussian ? russian : english;
}

std::atomic<TInterfaceLanguage> Language{TInterfaceLanguage::ilRussian};

} // namespace

void SetSystemMessagesLanguage(TInterfaceLanguage language) { Language = language; }

QString SystemErrorText(int error) {
    if (const locale_t locale = MessagesLocale(Language); locale != locale_t(0))
        return QString::fromUtf8(::strerror_l(error, locale));
    return QString::fromLocal8Bit(std::strerror(error));
}
