// A JSON text read into a tree, for the tests of the page data: a small recursive-descent parser
// of the whole grammar (objects keep their keys in order, numbers are doubles).
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct JsonValue {
    enum class Kind { null, boolean, number, string, array, object };

    Kind kind = Kind::null;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    bool is_null() const { return kind == Kind::null; }
    // Whether the object has the key.
    bool has(const std::string& key) const;
    // The member named key of an object, or item i of an array; throws std::runtime_error when
    // the value is of another kind or has no such member or item.
    const JsonValue& operator[](const std::string& key) const;
    const JsonValue& operator[](std::size_t i) const;
    std::size_t size() const;
    // The number, which must be whole and within int.
    int as_int() const;
};

// Reads text, which must hold one JSON value and nothing else but white space; throws
// std::runtime_error naming the offset where it is malformed.
JsonValue parse_json(const std::string& text);
