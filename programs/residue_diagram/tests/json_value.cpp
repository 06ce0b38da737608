/*
 * Turns JSON text into a tree of JsonValue nodes and lets tests look values up in it, reporting
 * trouble as gtest failures. parse_json runs a recursive-descent Reader over the text: value()
 * picks a branch from the next character, and objects and arrays call it again for what they hold.
 * The branches share one position, which moves forward as text is accepted, and one error message.
 * The lookups record non-fatal failures and still return something, so a test carries on after a
 * missing member or a wrong kind.
 */
#include "json_value.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

const JsonValue& null_value() {
    // Static, so the reference a failed lookup hands back stays valid after the call.
    static const JsonValue null;
    return null;
}

class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    bool value(JsonValue& out) {
        blanks();
        if (at_end()) {
            return fail("a value");
        }
        // Kept from before word() moves the position; the boolean branch still needs it to tell
        // true from false.
        const char c = text_[at_];
        if (c == '{') {
            return object(out);
        }
        if (c == '[') {
            return array(out);
        }
        if (c == '"') {
            out.kind = JsonValue::Kind::string;
            return string(out.text);
        }
        if (word("null")) {
            out.kind = JsonValue::Kind::null;
            return true;
        }
        if (word("true") || word("false")) {
            out.kind = JsonValue::Kind::boolean;
            out.boolean = c == 't';
            return true;
        }
        // Whatever fits no other branch lands here, so a stray character is refused by number() as
        // "expected a value".
        return number(out);
    }

    bool finished() {
        blanks();
        return at_end() || fail("the end of the text");
    }

    const std::string& error() const { return error_; }

private:
    bool at_end() const { return at_ >= text_.size(); }

    void blanks() {
        while (!at_end() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t' ||
                             text_[at_] == '\r')) {
            ++at_;
        }
    }

    bool fail(const char* expected) {
        // The first failure wins, because callers higher up may fail again on the way out. For
        // {"a" 1}, expect() records "expected ':' at character 5", and the broader message from
        // object() is then dropped.
        if (error_.empty()) {
            error_ = std::string("expected ") + expected + " at character " + std::to_string(at_);
        }
        return false;
    }

    // Moves past the word only on a full match, so a failed try leaves the position for the next
    // one.
    bool word(const char* w) {
        const std::string expected(w);
        if (text_.compare(at_, expected.size(), expected) == 0) {
            at_ += expected.size();
            return true;
        }
        return false;
    }

    bool expect(char c) {
        blanks();
        if (at_end() || text_[at_] != c) {
            const char expected[] = {'\'', c, '\'', '\0'};
            return fail(expected);
        }
        ++at_;
        return true;
    }

    bool object(JsonValue& out) {
        out.kind = JsonValue::Kind::object;
        ++at_;
        blanks();
        if (!at_end() && text_[at_] == '}') {
            ++at_;
            return true;
        }
        // A comma must be followed by another member: in {"a":1,} the closing brace is met where a
        // key has to start, and the object is refused.
        for (;;) {
            blanks();
            std::string key;
            if (at_end() || text_[at_] != '"' || !string(key) || !expect(':')) {
                return fail("a key and ':'");
            }
            JsonValue member;
            if (!value(member)) {
                return false;
            }
            // Members keep the order of the text, and a repeated key is stored again rather than
            // replaced.
            out.members.emplace_back(key, std::move(member));
            blanks();
            if (!at_end() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            return expect('}');
        }
    }

    bool array(JsonValue& out) {
        out.kind = JsonValue::Kind::array;
        ++at_;
        blanks();
        if (!at_end() && text_[at_] == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            JsonValue item;
            if (!value(item)) {
                return false;
            }
            out.items.push_back(std::move(item));
            blanks();
            if (!at_end() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            return expect(']');
        }
    }

    // A string's characters, the escapes that the pages' writer uses read back: \" \\ and
    // \u00XX; others are refused rather than guessed at.
    bool string(std::string& out) {
        // Starts on the opening quote and appends to out, so callers pass an empty string.
        ++at_;
        while (!at_end() && text_[at_] != '"') {
            char c = text_[at_++];
            if (c == '\\') {
                if (at_end()) {
                    return fail("an escape");
                }
                const char escape = text_[at_++];
                if (escape == 'u' && at_ + 4 <= text_.size() && text_.compare(at_, 2, "00") == 0) {
                    c = static_cast<char>(
                        std::strtol(text_.substr(at_ + 2, 2).c_str(), nullptr, 16));
                    at_ += 4;
                } else if (escape == '"' || escape == '\\' || escape == '/') {
                    c = escape;
                } else {
                    return fail("an escape \\\", \\\\ or \\u00XX");
                }
            }
            out += c;
        }
        if (at_end()) {
            return fail("'\"'");
        }
        ++at_;
        return true;
    }

    bool number(JsonValue& out) {
        const std::size_t start = at_;
        if (!at_end() && text_[at_] == '-') {
            ++at_;
        }
        // Gathers any run of number characters without checking their order; strtod judges the run
        // below.
        while (!at_end() &&
               (std::isdigit(static_cast<unsigned char>(text_[at_])) != 0 || text_[at_] == '.' ||
                text_[at_] == 'e' || text_[at_] == 'E' || text_[at_] == '+' || text_[at_] == '-')) {
            ++at_;
        }
        if (at_ == start) {
            return fail("a value");
        }
        const std::string digits = text_.substr(start, at_ - start);
        char* end = nullptr;
        out.kind = JsonValue::Kind::number;
        out.number = std::strtod(digits.c_str(), &end);
        // strtod has to use up the whole run. For 1-2 it stops after the 1, so the position goes
        // back to the start and the error points at the number's first character.
        if (end != digits.c_str() + digits.size()) {
            at_ = start;
            return fail("a number");
        }
        return true;
    }

    // A reference, not a copy: the text must outlive the Reader.
    const std::string& text_;
    std::size_t at_ = 0;
    std::string error_;
};

}  // namespace

// Searches in text order, so the first of several equal keys is the one returned.
const JsonValue& JsonValue::operator[](const std::string& key) const {
    for (const auto& [name, value] : members) {
        if (name == key) {
            return value;
        }
    }
    ADD_FAILURE() << "no member \"" << key << "\"";
    return null_value();
}

const JsonValue& JsonValue::operator[](std::size_t i) const {
    if (kind != Kind::array || i >= items.size()) {
        ADD_FAILURE() << "no item " << i;
        return null_value();
    }
    return items[i];
}

long long JsonValue::integer() const {
    EXPECT_EQ(kind, Kind::number);
    // 2.5 fails here, yet the call still returns 2, since the expectation does not stop the test.
    EXPECT_EQ(number, std::floor(number)) << "a whole number";
    return static_cast<long long>(number);
}

std::vector<long long> JsonValue::integers() const {
    EXPECT_EQ(kind, Kind::array);
    std::vector<long long> values;
    for (const JsonValue& item : items) {
        values.push_back(item.integer());
    }
    return values;
}

std::vector<std::string> JsonValue::keys() const {
    std::vector<std::string> names;
    for (const auto& member : members) {
        names.push_back(member.first);
    }
    return names;
}

JsonValue parse_json(const std::string& text, bool& ok) {
    Reader reader(text);
    JsonValue value;
    // finished() runs only after a value was read, and refuses anything but blanks behind it. On
    // failure the caller gets whatever was filled in so far, so ok has to be looked at first.
    ok = reader.value(value) && reader.finished();
    EXPECT_TRUE(ok) << reader.error() << " in " << text.substr(0, 200);
    return value;
}
