/*
 * Turns the words of a command line into checked numbers and parts, and prepares refused text for
 * display in a message.
 */
#include "explore/numbers.h"

#include <cstddef>

#include "explore/text.h"

namespace explore {

bool read_number(const std::string& text, int limit, int& value) {
    if (text.empty()) {
        return false;
    }
    long long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c - '0');
        // Testing after each digit keeps number at most limit before the next step, so it cannot
        // overflow however long the text is. value is not touched on a refusal.
        if (number > limit) {
            return false;
        }
    }
    value = static_cast<int>(number);
    return true;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no separator after it; for empty text this gives one empty part.
    parts.push_back(part);
    return parts;
}

bool is_prime(int p) {
    if (p < 2) {
        return false;
    }
    // Dividing instead of testing d * d <= p avoids overflow for p near INT_MAX.
    for (int d = 2; d <= p / d; ++d) {
        if (p % d == 0) {
            return false;
        }
    }
    return true;
}

std::string quoted(const std::string& text) {
    constexpr std::size_t SHOWN = 20;
    std::string shown;
    for (const char c : text.substr(0, SHOWN)) {
        shown += (c >= ' ' && c <= '~') ? c : '?';
    }
    if (text.size() > SHOWN) {
        shown += "...";
    }
    // TRANSLATORS: a text the user gave, quoted as a message shows it.
    return format(tr("'{0}'"), {shown});
}

}  // namespace explore
