// A small reader of the JSON the pages' data is written in, for the tests: objects (their keys
// kept in order), arrays, numbers, strings, booleans and null. A text that is not one JSON value
// fails the test that reads it, with the place where reading stopped.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct JsonValue {
    enum class Kind { null, boolean, number, string, array, object };
    Kind kind = Kind::null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;                            // an array's values
    std::vector<std::pair<std::string, JsonValue>> members;  // an object's, in order

    bool is_null() const { return kind == Kind::null; }
    // The member named key of an object; fails the test, and gives a null, when there is none.
    const JsonValue& operator[](const std::string& key) const;
    // An array's item i; fails the test, and gives a null, past the end.
    const JsonValue& operator[](std::size_t i) const;
    // A number that must be whole.
    long long integer() const;
    // The whole numbers of an array.
    std::vector<long long> integers() const;
    std::vector<std::string> keys() const;
};

// Reads text, which must hold one JSON value and nothing else but blanks; ok is cleared (and
// the test fails) when it does not.
JsonValue parse_json(const std::string& text, bool& ok);
