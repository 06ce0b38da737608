/*
 * Checks the writer's exact text: where commas fall, and which characters are escaped.
 */
#include "explore/json.h"

#include <gtest/gtest.h>

using namespace explore;

TEST(Json, PutsCommasBetweenValuesAndKeys) {
    Json json;
    json.open_object();
    json.key("n").number(37);
    json.key("pairs").open_array();
    json.open_array().number(1).number(-1).close_array();
    // The comma before this empty array comes from the close_array just above.
    json.open_array().close_array();
    json.close_array();
    json.key("prime").boolean(true);
    json.key("scale").decimal(0.15, 2);
    json.key("inner").raw("{\"a\":1}");
    json.close_object();
    EXPECT_EQ(json.text(),
              "{\"n\":37,\"pairs\":[[1,-1],[]],\"prime\":true,\"scale\":0.15,\"inner\":{\"a\":1}}");
}

TEST(Json, EscapesQuotesBackslashesAndControlCharacters) {
    Json json;
    json.open_array().string("a\"b\\c\n\x01").string("φ(n)").close_array();
    EXPECT_EQ(json.text(), "[\"a\\\"b\\\\c\\u000a\\u0001\",\"φ(n)\"]");
}
