/*
 * Feeds deep, duplicated, broken and very large text to ParseJson and checks that it returns the
 * right tree or throws JsonError with a short message. Duplicate keys go to a callback, or to the
 * log as a warning when the caller passes a source name instead. The excerpt tests build their
 * values in code and check the text that conversion errors quote.
 */
#include "engine/core/Log.h"
#include "engine/files/ReadLimits.h"
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// Nested(3) gives [[[]]]. The brackets balance, so depth is the one thing that can get this text
// refused.
std::string Nested(size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonParse, NestingPastTheLimitIsRefusedWhileParsing) {
    // The depths tried here follow the constant while the expected message spells out 64, so the
    // two must agree.
    const size_t limit = static_cast<size_t>(ReadLimits::JsonDepth);
    EXPECT_NO_THROW(ParseJson(Nested(limit)));
    // 100,000 levels is 200 KB of brackets: refused with a clear message, nothing walked.
    for (const std::string& text : {Nested(limit + 1), Nested(100000), std::string(100000, '[')}) {
        try {
            ParseJson(text);
            ADD_FAILURE() << "accepted " << text.size() << " bytes";
        } catch (const JsonError& e) {
            EXPECT_EQ(std::string(e.what()), "arrays and objects are nested deeper than 64 levels");
        }
    }
    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    EXPECT_THROW(ParseJson(objects + "1" + std::string(100000, '}')), JsonError);
}

TEST(JsonParse, DuplicateKeysAreReportedWithTheirPlaceAndTheLastOneWins) {
    std::vector<std::pair<std::string, std::string>> seen;
    Json json = ParseJson(R"({"a":1,"list":[{"x":1},{"x":2,"x":3}],"b":2,"a":{"deep":true}})",
                          [&](const std::string& path, const std::string& key) { seen.emplace_back(path, key); });
    ASSERT_EQ(seen.size(), 2u);
    // The path names the object that holds the key, and reports come in text order: x in list[1]
    // is met before the second a, whose object is the root with an empty path.
    EXPECT_EQ(seen[0], std::make_pair(std::string("list[1]"), std::string("x")));
    EXPECT_EQ(seen[1], std::make_pair(std::string(""), std::string("a")));
    EXPECT_EQ(json["list"][1]["x"], 3);
    EXPECT_EQ(json["a"], Json({{"deep", true}}));
    // The key keeps the place it had first.
    EXPECT_EQ(json.dump(), R"({"a":{"deep":true},"list":[{"x":1},{"x":3}],"b":2})");

    LogCapture log;
    ParseJson(R"({"k":1,"k":2})", "settings/HeroSettings.json");
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "settings/HeroSettings.json: duplicate key \"k\"; the last one is used"));
}

TEST(JsonParse, MalformedTextGivesABoundedMessage) {
    // An unterminated string of a megabyte: the parser quotes its last token, we cut it.
    try {
        ParseJson("\"" + std::string(1 << 20, 'x'));
        ADD_FAILURE();
    } catch (const JsonError& e) {
        EXPECT_LE(std::string(e.what()).size(), 240u);
    }
    // Text after a complete value is an error, and empty text is an error rather than null.
    EXPECT_THROW(ParseJson("{\"a\":1} trailing"), JsonError);
    EXPECT_THROW(ParseJson(""), JsonError);
}

TEST(JsonParse, ManyKeysKeepTheirOrderAndAreFound) {
    std::string text = "{";
    // Keys run from k79999 down to k0, so a container that sorted them would fail the dump
    // comparison.
    for (int i = 79999; i >= 0; --i) text += (i == 79999 ? "\"k" : ",\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    Json json = ParseJson(text);
    ASSERT_EQ(json.size(), 80000u);
    EXPECT_EQ(json.begin().key(), "k79999");
    for (int i : {0, 1, 4096, 79999}) EXPECT_EQ(json.at("k" + std::to_string(i)), i);
    EXPECT_EQ(json.dump(), text);
    // Erasing keeps the index right, for the remaining keys and the order.
    json.erase("k79999");
    json.erase("k40000");
    EXPECT_EQ(json.size(), 79998u);
    EXPECT_FALSE(json.contains("k40000"));
    EXPECT_EQ(json.at("k39999"), 39999);
    EXPECT_EQ(json.begin().key(), "k79998");
    // A key erased and added again goes to the end; it does not get its old place back.
    json["k40000"] = -1;
    EXPECT_EQ((--json.end()).key(), "k40000");
    Json copy = json;
    EXPECT_EQ(copy.at("k12345"), 12345);
    EXPECT_EQ(copy, json);
}

TEST(JsonExcerpt, ShowsABoundedPrefixOfAnyValue) {
    EXPECT_EQ(JsonDetail::Excerpt(Json::parse(R"({"a":[1,2],"b":"c"})")), R"({"a":[1,2],"b":"c"})");
    // An excerpt has at most 40 characters, dots included: a quote, 36 letters and three dots
    // here. Below, 38 letters between two quotes just fit whole.
    EXPECT_EQ(JsonDetail::Excerpt(Json(std::string(100, 'x'))), "\"" + std::string(36, 'x') + "...");
    EXPECT_EQ(JsonDetail::Excerpt(Json(std::string(38, 'x'))), "\"" + std::string(38, 'x') + "\"");

    // A value nested far deeper than any parsed document (built in code) is shown without
    // walking more of it than the excerpt needs.
    Json deep = Json::array();
    // Each pass wraps the value in one more array, ending 200,001 levels deep.
    for (int i = 0; i < 200000; ++i) deep = Json::array({std::move(deep)});
    const std::string shown = JsonDetail::Excerpt(deep);
    EXPECT_EQ(shown, std::string(37, '[') + "...");
    try {
        int value = 0;
        FromJson(deep, value);
        ADD_FAILURE();
    } catch (const JsonError& e) {
        EXPECT_EQ(std::string(e.what()), "expected an integer, got array " + shown);
    }
    // The limit covers quotes and dots too: 1 + 5 + 3 + 1 = 10.
    EXPECT_EQ(JsonDetail::QuotedExcerpt(std::string(100, 'k'), 10), "\"kkkkk...\"");
}

} // namespace
} // namespace Engine
