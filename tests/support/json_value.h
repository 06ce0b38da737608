// JSON text read back into values, for the tests of the pages' data: a small recursive-descent
// reader of objects, arrays, numbers, strings, true, false and null. Text that is not JSON
// throws std::runtime_error naming the offset where reading stopped, so a test fails there.
#pragma once

#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

struct JsonValue {
    enum class Kind { null, boolean, number, string, array, object };

    Kind kind = Kind::null;
    bool boolean = false;
    double number = 0;
    std::string string;
    // An array's values; an object's values, with their names in keys, both in the text's order.
    std::vector<JsonValue> values;
    std::vector<std::string> keys;

    // The object's value named key; throws std::out_of_range when there is none.
    const JsonValue& operator[](const std::string& key) const {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) {
                return values[i];
            }
        }
        throw std::out_of_range("no value named \"" + key + "\"");
    }

    // The array's value at index; throws std::out_of_range past its end.
    const JsonValue& operator[](std::size_t index) const { return values.at(index); }

    std::size_t size() const { return values.size(); }
    bool is_null() const { return kind == Kind::null; }

    // A number that must be a whole one within int's range; throws std::runtime_error otherwise.
    int integer() const {
        const bool in_range = kind == Kind::number && number >= INT_MIN && number <= INT_MAX;
        const auto whole = in_range ? static_cast<int>(number) : 0;
        if (!in_range || static_cast<double>(whole) < number ||
            static_cast<double>(whole) > number) {
            throw std::runtime_error("not a whole number");
        }
        return whole;
    }

    // An array of whole numbers.
    std::vector<int> integers() const {
        std::vector<int> result;
        for (const JsonValue& value : values) {
            result.push_back(value.integer());
        }
        return result;
    }
};

namespace json_reading {

class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    JsonValue document() {
        JsonValue value = next_value();
        skip_blanks();
        if (at_ != text_.size()) {
            fail("text after the value");
        }
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(at_));
    }

    void skip_blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }

    // Takes c, after blanks, if it comes next.
    bool take(char c) {
        skip_blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!take(c)) {
            fail(std::string("'") + c + "' expected");
        }
    }

    bool take_word(const std::string& word) {
        if (text_.compare(at_, word.size(), word) == 0) {
            at_ += word.size();
            return true;
        }
        return false;
    }

    std::string next_string() {
        expect('"');
        std::string result;
        for (;;) {
            if (at_ >= text_.size()) {
                fail("unended string");
            }
            const char c = text_[at_++];
            if (c == '"') {
                return result;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("control character in a string");
            }
            if (c != '\\') {
                result += c;
                continue;
            }
            if (at_ >= text_.size()) {
                fail("unended escape");
            }
            const char e = text_[at_++];
            const std::string plain = "\"\\/";
            const std::string named = "bfnrt";
            const std::string meant = "\b\f\n\r\t";
            if (plain.find(e) != std::string::npos) {
                result += e;
            } else if (named.find(e) != std::string::npos) {
                result += meant[named.find(e)];
            } else if (e == 'u' && at_ + 4 <= text_.size()) {
                // Only the escapes below 0x80 that a writer of ASCII text uses.
                const long code = std::strtol(text_.substr(at_, 4).c_str(), nullptr, 16);
                if (code >= 0x80) {
                    fail("escape beyond ASCII");
                }
                result += static_cast<char>(code);
                at_ += 4;
            } else {
                fail("unknown escape");
            }
        }
    }

    double next_number() {
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') {
            ++at_;
        }
        const auto digit = [&] {
            return at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]));
        };
        if (!digit()) {
            fail("number expected");
        }
        while (digit() ||
               (at_ < text_.size() && std::string(".eE+-").find(text_[at_]) != std::string::npos)) {
            ++at_;
        }
        const std::string number = text_.substr(start, at_ - start);
        char* end = nullptr;
        const double value = std::strtod(number.c_str(), &end);
        if (end != number.c_str() + number.size()) {
            fail("malformed number");
        }
        return value;
    }

    JsonValue next_value() {
        skip_blanks();
        JsonValue value;
        if (at_ >= text_.size()) {
            fail("value expected");
        }
        const char c = text_[at_];
        if (c == '{') {
            value.kind = JsonValue::Kind::object;
            ++at_;
            if (!take('}')) {
                do {
                    skip_blanks();
                    value.keys.push_back(next_string());
                    expect(':');
                    value.values.push_back(next_value());
                } while (take(','));
                expect('}');
            }
        } else if (c == '[') {
            value.kind = JsonValue::Kind::array;
            ++at_;
            if (!take(']')) {
                do {
                    value.values.push_back(next_value());
                } while (take(','));
                expect(']');
            }
        } else if (c == '"') {
            value.kind = JsonValue::Kind::string;
            value.string = next_string();
        } else if (take_word("true") || take_word("false")) {
            value.kind = JsonValue::Kind::boolean;
            value.boolean = c == 't';
        } else if (take_word("null")) {
            value.kind = JsonValue::Kind::null;
        } else {
            value.kind = JsonValue::Kind::number;
            value.number = next_number();
        }
        return value;
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

}  // namespace json_reading

// The value that text holds, the whole text being one JSON value with blanks around it.
inline JsonValue parse_json(const std::string& text) {
    return json_reading::Reader(text).document();
}
