// The pages' data as JSON, written by hand in the order the page reads them: objects of named
// values, arrays, whole numbers, strings and booleans. The writer puts the commas; the caller
// opens and closes in order.
//
//   Json json;
//   json.open_object();
//   json.key("n").number(37);
//   json.key("pair").open_array().number(1).number(1).close_array();
//   json.close_object();
//   json.text()  // {"n":37,"pair":[1,1]}
#pragma once

#include <string>

namespace explore {

class Json {
public:
    Json& open_object();
    Json& close_object();
    Json& open_array();
    Json& close_array();
    // The name of the next value in an object.
    Json& key(const std::string& name);
    Json& number(long long value);
    // A number with the decimals given, for the scales the pages are drawn at.
    Json& decimal(double value, int decimals);
    Json& string(const std::string& value);
    Json& boolean(bool value);
    // JSON text already written (another entry's object, say), as one value.
    Json& raw(const std::string& json);

    const std::string& text() const { return text_; }

private:
    void before_value();

    std::string text_;
    // Whether the next value or key in the open object or array needs a comma first.
    bool comma_ = false;
};

// Opens a page's object and writes what every page's data starts with: "program", "page" (from 1)
// and "last". The caller writes the program's own fields, then closes the object.
struct PageDrawn;
void open_page(Json& json, const char* program, const PageDrawn& drawn);

}  // namespace explore
