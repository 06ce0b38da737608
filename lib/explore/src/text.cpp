#include "explore/text.h"

#include <libintl.h>

#include <clocale>
#include <cstddef>
#include <vector>

namespace explore {

std::string tr(const char* english) {
    return dgettext(TEXT_DOMAIN, english);
}

std::string format(const std::string& text, std::initializer_list<FormatArgument> arguments) {
    const std::vector<FormatArgument> values(arguments);
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        if (open == std::string::npos) {
            break;
        }
        result.append(text, i, open - i);
        std::size_t end = open + 1;
        std::size_t index = 0;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            // Past the arguments the index no longer matters, only that it has none.
            if (index <= values.size()) {
                index = index * 10 + static_cast<std::size_t>(text[end] - '0');
            }
            ++end;
        }
        if (end > open + 1 && end < text.size() && text[end] == '}' && index < values.size()) {
            result += values[index].text;
            i = end + 1;
        } else {
            result += '{';
            i = open + 1;
        }
    }
    result.append(text, i);
    return result;
}

std::string own_numbers_line(const char* numbers) {
    return format(tr("  Its own numbers: {0}\n"), {numbers});
}

void use_translations(const std::string& locale_dir) {
    // LC_MESSAGES alone: LC_ALL would also take the locale's LC_NUMERIC, and printf's %f would
    // write a decimal comma into the JSON data and the programs' output under a French locale.
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(TEXT_DOMAIN, locale_dir.c_str());
    bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
}

}  // namespace explore
