// The charset the console's text is written in: BBSTOOLS_CHARSET, else the
// locale's. Files are never transcoded; only what the console shows is.
#include <langinfo.h>
#include <strings.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "console.h"
#include "runtime.h"

namespace {

// A code point in the charset of the locale set for LC_CTYPE.
std::string InLocale(char32_t character) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(character), &state);
    if (length == static_cast<size_t>(-1)) return "";
    return std::string(bytes, length);
}

bool LocaleIsUtf8() {
    std::string codeset = nl_langinfo(CODESET);
    return strcasecmp(codeset.c_str(), "UTF-8") == 0 || strcasecmp(codeset.c_str(), "utf8") == 0;
}

}  // namespace

void ChooseOutputCharset(bool followLocale) {
    const char* setting = std::getenv("BBSTOOLS_CHARSET");
    std::string asked = setting ? setting : "";
    if (strcasecmp(asked.c_str(), "utf-8") == 0 || strcasecmp(asked.c_str(), "utf8") == 0) {
        UseOutputCharset(Charset::Utf8, nullptr);
    } else if (strcasecmp(asked.c_str(), "cp437") == 0) {
        UseOutputCharset(Charset::Cp437, nullptr);
    } else if (strcasecmp(asked.c_str(), "ascii") == 0) {
        UseOutputCharset(Charset::Ascii, nullptr);
    } else if (!asked.empty()) {
        SayOnStderr("Error: BBSTOOLS_CHARSET is " + asked + "; set it to utf-8, cp437 or ascii");
        std::exit(ExitUsage);
    } else if (!followLocale) {
        UseOutputCharset(Charset::Utf8, nullptr);
    } else {
        // The locale is consulted for its charset only: the programs read
        // and compare bytes as the C locale does.
        std::string before = std::setlocale(LC_CTYPE, nullptr);
        std::setlocale(LC_CTYPE, "");
        if (LocaleIsUtf8())
            UseOutputCharset(Charset::Utf8, nullptr);
        else
            UseOutputCharset(Charset::Locale, InLocale);
        std::setlocale(LC_CTYPE, before.c_str());
    }
}
