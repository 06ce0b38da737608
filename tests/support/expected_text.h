// Builds an expected output text write by write, each write a printf format with its values.
#pragma once

#include <cstdio>
#include <string>

class ExpectedText {
public:
    template <typename... Values>
    ExpectedText& write(const char* format, Values... values) {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, format, values...);
        text_ += buffer;
        return *this;
    }
    const std::string& str() const { return text_; }

private:
    std::string text_;
};
