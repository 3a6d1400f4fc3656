#include "app/opdock/terminal/TypingLocale.h"

#include <cstring>

#include <langinfo.h>

namespace opdock {

TypingLocale::TypingLocale() {
    if (locale_t own = ::newlocale(LC_CTYPE_MASK, "", nullptr)) {
        if (std::strcmp(::nl_langinfo_l(CODESET, own), "UTF-8") == 0) {
            locale_ = own;
            return;
        }
        ::freelocale(own);
    }
    // Null when even this is missing: the line reader then keeps to ASCII, as before.
    locale_ = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
}

TypingLocale::~TypingLocale() {
    if (locale_)
        ::freelocale(locale_);
}

TypingLocale::Use::Use(const TypingLocale& typing) {
    if (typing.locale_)
        previous_ = ::uselocale(typing.locale_);
}

TypingLocale::Use::~Use() {
    if (previous_)
        ::uselocale(previous_);
}

} // namespace opdock
