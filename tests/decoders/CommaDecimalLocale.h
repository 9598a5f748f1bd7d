#pragma once

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <stdexcept>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILL_LEAK_CHECKED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define QUILL_LEAK_CHECKED 1
#endif
#if defined(QUILL_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

// Switches the C and C++ locales to one that writes decimals with a comma,
// for as long as it lives: the one the build made for the tests, or one the
// machine has.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() : PreviousC(std::setlocale(LC_ALL, nullptr)), PreviousCpp(std::locale())
    {
#if defined(QUILL_LEAK_CHECKED)
        // glibc keeps what it reads of a locale from LOCPATH for the life of
        // the process, which the leak checker would count as lost.
        const __lsan::ScopedDisabler keptByTheLibrary;
#endif
        // Looked for before the machine's own locales.
        ::setenv("LOCPATH", QUILL_TEST_LOCALES, 1);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8",
                                 "es_ES.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8", "pt_BR.UTF-8", "de_DE", "fr_FR"}) {
            if (std::setlocale(LC_ALL, name) == nullptr)
                continue;
            if (std::strcmp(std::localeconv()->decimal_point, ",") == 0 && SetCppLocale(name)) {
                Name = name;
                return;
            }
            std::setlocale(LC_ALL, PreviousC.c_str());
        }
    }
    ~CommaDecimalLocale()
    {
        std::setlocale(LC_ALL, PreviousC.c_str());
        std::locale::global(PreviousCpp);
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // Empty when the machine has no such locale.
    const std::string& Active() const { return Name; }

    static constexpr const char* MissingMessage =
        "no comma-decimal locale: the build made none (localedef or Debian's locales missing), and the machine has "
        "none of de_DE, fr_FR, nl_NL, es_ES, it_IT, ru_RU, pt_BR";

private:
    static bool SetCppLocale(const char* name)
    {
        try {
            std::locale::global(std::locale(name));
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    std::string PreviousC;
    std::locale PreviousCpp;
    std::string Name;
};
