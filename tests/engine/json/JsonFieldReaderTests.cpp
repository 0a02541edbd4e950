/*
 * Checks a tolerant JSON reader that loads an object one field at a time. A field that can't be
 * read keeps its old value and adds an issue with its name and message, while the other fields
 * still load. Only a document that isn't an object throws.
 */
#include "engine/json/JsonFieldReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
namespace {

struct Slot {
    int Type = 0;
    int Size = 0;
    ENGINE_JSON_FIELDS(Slot, Type, Size)
};

// A stored document: scalars, a nested record and a list.
struct Document {
    int Level = 1;
    int64_t Gems = 10;
    bool Sound = true;
    std::string Name = "Player";
    Slot Companion{7, 1};
    std::vector<int> Seen{1, 2};
    // Counts calls of the hook that runs after reading. It isn't listed in the JSON fields, so
    // loading can't change it.
    int AfterRead = 0;
    void OnAfterJsonRead() { ++AfterRead; }
    ENGINE_JSON_FIELDS(Document, Level, Gems, Sound, Name, Companion, Seen)
};

TEST(JsonFieldReader, AnUnreadableFieldKeepsItsValueAndTheOthersLoad) {
    struct Case {
        const char* Text;
        std::vector<std::string> Failed;
    } cases[] = {
        {R"({"Level":4,"Gems":"lots","Sound":false})", {"Gems"}},
        {R"({"Level":3000000000,"Gems":99,"Name":5})", {"Level", "Name"}},
        // The nested record fails on its second field: the first does not stay half-read.
        {R"({"Companion":{"Type":3,"Size":"big"},"Seen":[4,"x"],"Level":4})", {"Companion", "Seen"}},
        {R"({"Level":4,"Gems":99,"Sound":false,"Name":"Mira","Companion":{"Type":3},"Seen":[5],"Other":1})", {}},
    };
    for (const auto& c : cases) {
        Document document;
        std::vector<JsonFieldIssue> issues;
        ReadJsonFieldByField(ParseJson(c.Text), document, issues);
        std::vector<std::string> failed;
        for (const auto& issue : issues) failed.push_back(issue.Field);
        EXPECT_EQ(failed, c.Failed) << c.Text;
        // Where the table has a readable Level it is 4, and a readable Gems is 99. The checks
        // below can therefore expect either that value or the default, depending on whether the
        // field is listed as failed.
        auto failedField = [&](const std::string& key) {
            return std::find(c.Failed.begin(), c.Failed.end(), key) != c.Failed.end();
        };
        const std::string text = c.Text;
        if (text.find("\"Level\"") != std::string::npos) {
            EXPECT_EQ(document.Level, failedField("Level") ? 1 : 4) << text;
        }
        if (text.find("\"Gems\"") != std::string::npos) {
            EXPECT_EQ(document.Gems, failedField("Gems") ? 10 : 99) << text;
        }
        if (failedField("Companion")) {
            EXPECT_EQ(document.Companion.Type, 7);
            EXPECT_EQ(document.Companion.Size, 1);
        }
        if (failedField("Seen")) {
            // The list's first element, 4, was readable, but the old list stays whole instead of
            // being partly replaced.
            EXPECT_EQ(document.Seen, (std::vector<int>{1, 2}));
        }
        // The hook runs once, even when fields have failed.
        EXPECT_EQ(document.AfterRead, 1);
    }
}

TEST(JsonFieldReader, IssuesCarryTheReadersMessageWithTheNestedPath) {
    Document document;
    std::vector<JsonFieldIssue> issues;
    ReadJsonFieldByField(ParseJson(R"({"Gems":true,"Companion":{"Size":"big"}})"), document, issues);
    // Stops the test here if an issue is missing, because the lines below index the list.
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].Field, "Gems");
    // Finding the text at position 0 makes this a prefix check, so the rest of the message may
    // vary. A boolean isn't accepted as a number.
    EXPECT_EQ(issues[0].Message.rfind("expected an integer, got boolean", 0), 0u) << issues[0].Message;
    EXPECT_EQ(issues[1].Field, "Companion");
    // The issue names the outer field, and the message begins with the path inside it.
    EXPECT_EQ(issues[1].Message.rfind(".Size: expected an integer", 0), 0u) << issues[1].Message;
}

TEST(JsonFieldReader, OnlyAValueThatIsNoObjectFailsAsAWhole) {
    for (const char* text : {"[1,2]", "3", "\"Document\""}) {
        Document document;
        std::vector<JsonFieldIssue> issues;
        EXPECT_THROW(ReadJsonFieldByField(ParseJson(text), document, issues), JsonError) << text;
    }
}

} // namespace
} // namespace Engine
