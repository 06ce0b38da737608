/*
 * Builds JSON text by appending to one string, with a single flag that says whether a comma is
 * due. Values ask for the comma through before_value, opening a container or writing a key clears
 * the flag, and closing sets it. No stack of open containers is kept, so calls must be properly
 * nested.
 */
#include "explore/json.h"

#include <cstdio>

#include "explore/entry.h"

namespace explore {

void Json::before_value() {
    if (comma_) {
        text_ += ',';
    }
    comma_ = true;
}

Json& Json::open_object() {
    before_value();
    text_ += '{';
    comma_ = false;
    return *this;
}

Json& Json::close_object() {
    text_ += '}';
    // The closed object is itself a value in whatever encloses it, so the next item there needs a
    // comma, even after an empty object.
    comma_ = true;
    return *this;
}

Json& Json::open_array() {
    before_value();
    text_ += '[';
    comma_ = false;
    return *this;
}

Json& Json::close_array() {
    text_ += ']';
    comma_ = true;
    return *this;
}

Json& Json::key(const std::string& name) {
    // Writing the name as a string gives it the comma and the escapes; the flag is then cleared so
    // that no comma follows the colon.
    string(name);
    text_ += ':';
    comma_ = false;
    return *this;
}

Json& Json::number(long long value) {
    before_value();
    text_ += std::to_string(value);
    return *this;
}

Json& Json::decimal(double value, int decimals) {
    before_value();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    text_ += buffer;
    return *this;
}

Json& Json::string(const std::string& value) {
    before_value();
    text_ += '"';
    for (const char c : value) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            text_ += escaped;
        } else {
            text_ += c;
        }
    }
    text_ += '"';
    return *this;
}

Json& Json::boolean(bool value) {
    before_value();
    text_ += value ? "true" : "false";
    return *this;
}

Json& Json::raw(const std::string& json) {
    before_value();
    text_ += json;
    return *this;
}

void open_page(Json& json, const char* program, const PageDrawn& drawn) {
    json.open_object();
    json.key("program").string(program);
    json.key("page").number(drawn.page);
    json.key("last").boolean(drawn.last);
}

}  // namespace explore
