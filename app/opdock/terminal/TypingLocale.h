#pragma once

#include <locale.h>

namespace opdock {

/// The character type the line reader decodes what is typed by: the environment's when it is
/// UTF-8, else C.UTF-8, as sessions are UTF-8. opdock itself keeps the C locale, whose rules the
/// rest of it is written for, so the reading thread takes this on only while the line reader works
/// (Use). In the C locale the line reader drops every character that is not ASCII.
class TypingLocale {
public:
    TypingLocale();
    TypingLocale(const TypingLocale&) = delete;
    TypingLocale& operator=(const TypingLocale&) = delete;
    ~TypingLocale();

    /// The calling thread decodes by the typing locale until this ends.
    class Use {
    public:
        explicit Use(const TypingLocale& typing);
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        ~Use();

    private:
        locale_t previous_ = nullptr;
    };

private:
    locale_t locale_ = nullptr;
};

} // namespace opdock
