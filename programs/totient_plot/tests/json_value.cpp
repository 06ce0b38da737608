/*
 * Parses a JSON text into a tree of JsonValue and gives checked access to it. parse_json runs a
 * Parser, whose parse_value picks a branch by the first character and calls itself for members and
 * items. The parsing methods share the cursor at_, and each leaves it just past what it consumed.
 * A syntax error throws std::runtime_error, as do indexing and as_int when the value does not fit
 * the request.
 */
#include "json_value.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    // Works once per Parser, since at_ is not reset.
    JsonValue whole() {
        JsonValue value = parse_value();
        skip_space();
        if (at_ != text_.size()) {
            fail("text after the value");
        }
        return value;
    }

private:
    // The offset is where the cursor stands, which for a control character or an unknown escape is
    // already one past it.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(at_));
    }

    void skip_space() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    // The end of the text reads as '\0', which matches no token, so callers need no bounds check
    // of their own before they reject it.
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    void expect(char c) {
        if (peek() != c) {
            fail(std::string("expected '") + c + "'");
        }
        ++at_;
    }

    // compare stops at the end of the text, so a cut-off "tru" simply differs. What follows the
    // word is left to the caller: "truex" fails in whole.
    void expect_word(const std::string& word) {
        if (text_.compare(at_, word.size(), word) != 0) {
            fail("expected " + word);
        }
        at_ += word.size();
    }

    JsonValue parse_value() {
        skip_space();
        JsonValue value;
        const char c = peek();
        if (c == '{') {
            value.kind = JsonValue::Kind::object;
            ++at_;
            skip_space();
            if (peek() == '}') {
                ++at_;
                return value;
            }
            for (;;) {
                skip_space();
                std::string key = parse_string();
                skip_space();
                expect(':');
                // Members keep the order of the text and duplicates are kept too; lookup then
                // returns the first.
                value.members.emplace_back(std::move(key), parse_value());
                skip_space();
                if (peek() == ',') {
                    // A comma must be followed by another key, so {"a": 1,} fails at the opening
                    // quote parse_string expects.
                    ++at_;
                    continue;
                }
                expect('}');
                return value;
            }
        }
        if (c == '[') {
            value.kind = JsonValue::Kind::array;
            ++at_;
            skip_space();
            if (peek() == ']') {
                ++at_;
                return value;
            }
            for (;;) {
                value.items.push_back(parse_value());
                skip_space();
                if (peek() == ',') {
                    ++at_;
                    // After a comma another value is required: in [1,] the ']' reaches
                    // parse_number and is refused.
                    continue;
                }
                expect(']');
                return value;
            }
        }
        if (c == '"') {
            value.kind = JsonValue::Kind::string;
            value.text = parse_string();
            return value;
        }
        if (c == 't' || c == 'f') {
            value.kind = JsonValue::Kind::boolean;
            value.boolean = c == 't';
            expect_word(c == 't' ? "true" : "false");
            return value;
        }
        if (c == 'n') {
            // null sets no field, so the value stays as it was constructed.
            expect_word("null");
            return value;
        }
        // Whatever matched no branch above is tried as a number, so empty text or a stray
        // character ends in "expected a digit".
        value.kind = JsonValue::Kind::number;
        value.number = parse_number();
        return value;
    }

    // Requires at least one digit. The casts are needed because isdigit is undefined for negative
    // char values.
    void digits() {
        if (!std::isdigit(static_cast<unsigned char>(peek()))) {
            fail("expected a digit");
        }
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            ++at_;
        }
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    double parse_number() {
        const std::size_t start = at_;
        if (peek() == '-') {
            ++at_;
        }
        // Nothing more is taken after a leading 0, so "012" stops at the 1 and the caller refuses
        // the rest.
        if (peek() == '0') {
            ++at_;
        } else {
            digits();
        }
        if (peek() == '.') {
            ++at_;
            digits();
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-') {
                ++at_;
            }
            digits();
        }
        // strtod alone would also take forms such as hexadecimal or "inf", so it gets only the
        // span checked above.
        return std::strtod(text_.substr(start, at_ - start).c_str(), nullptr);
    }

    // Escapes other than \uXXXX below 0x80 are not needed by the data and are refused.
    std::string parse_string() {
        expect('"');
        std::string out;
        for (;;) {
            if (at_ >= text_.size()) {
                fail("unterminated string");
            }
            const char c = text_[at_++];
            if (c == '"') {
                return out;
            }
            // Without the cast, bytes of 0x80 and up could be negative where char is signed and be
            // refused here; with it they are copied unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("control character in a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // If the text ends after the backslash, peek gives '\0' and the switch ends in the
            // default failure.
            const char e = peek();
            ++at_;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    if (at_ + 4 > text_.size()) {
                        fail("short \\u escape");
                    }
                    const long code = std::strtol(text_.substr(at_, 4).c_str(), nullptr, 16);
                    if (code >= 0x80) {
                        fail("\\u escape beyond ASCII");
                    }
                    out += static_cast<char>(code);
                    at_ += 4;
                    break;
                }
                default:
                    fail("unknown escape");
            }
        }
    }

    // Held by reference, so the text must outlive the parser.
    const std::string& text_;
    std::size_t at_ = 0;
};

}  // namespace

// The parser fills members only for objects, so parsed values of other kinds give false.
bool JsonValue::has(const std::string& key) const {
    for (const auto& member : members) {
        if (member.first == key) {
            return true;
        }
    }
    return false;
}

// The reference points into this value's own tree and is good only while that tree stands
// unchanged.
const JsonValue& JsonValue::operator[](const std::string& key) const {
    if (kind != Kind::object) {
        throw std::runtime_error("JSON: not an object, looking for \"" + key + "\"");
    }
    for (const auto& member : members) {
        if (member.first == key) {
            return member.second;
        }
    }
    throw std::runtime_error("JSON: no member \"" + key + "\"");
}

const JsonValue& JsonValue::operator[](std::size_t i) const {
    if (kind != Kind::array || i >= items.size()) {
        throw std::runtime_error("JSON: no item " + std::to_string(i));
    }
    return items[i];
}

// A parsed string, number, boolean or null has no items and gives 0.
std::size_t JsonValue::size() const {
    return kind == Kind::object ? members.size() : items.size();
}

// The range is tested before the cast, which would be undefined outside int. 1e2 gives 100, while
// 0.5 and an overflowing 1e999 throw.
int JsonValue::as_int() const {
    if (kind != Kind::number || number != std::floor(number) || number < INT_MIN ||
        number > INT_MAX) {
        throw std::runtime_error("JSON: not a whole number within int");
    }
    return static_cast<int>(number);
}

JsonValue parse_json(const std::string& text) {
    return Parser(text).whole();
}
