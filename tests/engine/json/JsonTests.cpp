/*
 * Checks the mapping between C++ objects and JSON text in both directions. Each sample type lists
 * its members in JsonFields(), by hand or through ENGINE_JSON_FIELDS, and that list drives writing
 * as well as reading. ParseJsonText returns a new object, while FromJsonText writes into an
 * existing one, which is how the tests see which members a partial text leaves alone. Text that
 * does not fit the type ends in a JsonError that carries the path of the field.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace Engine {
namespace {

// The shape of the player's stored profile: private fields, a backing-field key, 64-bit gems.
class Profile {
public:
    bool _isVibrationEnabled = true;
    bool _isSoundEnabled = true;
    int _levelNumber = 0;
    int64_t GemsBalance = 0;
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Pairs each key with a member pointer; the tuple's order is the order of the output. It has
    // to be a member of the class, since it takes the address of the private _name. A key is free
    // text and need not be a C++ identifier.
    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("_isVibrationEnabled", &Profile::_isVibrationEnabled),
                               JsonField("_isSoundEnabled", &Profile::_isSoundEnabled),
                               JsonField("_levelNumber", &Profile::_levelNumber),
                               JsonField("GemsBalance", &Profile::GemsBalance),
                               JsonField("<PlayerName>k__BackingField", &Profile::_name));
    }

private:
    std::string _name = "Player";
};

// Written as its number, so Owned becomes 2; renumbering would change what stored text means.
enum class ProgressState { Locked = 0, Unlocked = 1, Owned = 2 };

struct Progress {
    int _type = 0;
    ProgressState State = ProgressState::Locked;
    float UnlockProgress = 0;
    bool IsOffered = false;
    ENGINE_JSON_FIELDS(Progress, _type, State, UnlockProgress, IsOffered)
};

struct Table {
    std::vector<Progress> _progressData;
    ENGINE_JSON_FIELDS(Table, _progressData)
};

// This JsonFields hides the one in Profile, so the base list is joined in by hand. Without the
// tuple_cat only Extra would be written and read.
struct Derived : Profile {
    int Extra = 3;
    static constexpr auto JsonFields() {
        return std::tuple_cat(Profile::JsonFields(), std::make_tuple(JsonField("Extra", &Derived::Extra)));
    }
};

// Offset and Tint start with values other than zero, so a test can tell a member that was kept
// from one that was cleared.
struct Settings {
    Vector3 Offset{0, 1.5f, -2};
    Color Tint = Color::White();
    std::optional<int> Limit;
    std::map<std::string, int> Counts;
    double Precise = 0;
    ENGINE_JSON_FIELDS(Settings, Offset, Tint, Limit, Counts, Precise)
};

TEST(Json, FieldsComeOutInDeclarationOrder) {
    Profile profile;
    EXPECT_EQ(ToJsonText(profile),
              R"({"_isVibrationEnabled":true,"_isSoundEnabled":true,"_levelNumber":0,"GemsBalance":0,)"
              R"("<PlayerName>k__BackingField":"Player"})");
    Derived derived;
    std::string text = ToJsonText(derived);
    // The last 11 characters are exactly the Extra entry and the closing brace, so the base fields
    // must come before it.
    EXPECT_EQ(text.substr(text.size() - 11), R"(,"Extra":3})");
}

TEST(Json, RoundTripKeepsEveryValue) {
    Profile profile;
    profile._isSoundEnabled = false;
    profile._levelNumber = 41;
    // 9223372036854775807 does not fit a double exactly, so this fails if the number passes
    // through floating point on the way.
    profile.GemsBalance = std::numeric_limits<int64_t>::max();
    // A two-byte UTF-8 letter and quotes that need escaping, in one string.
    profile.SetName("Zo\xC3\xAB \"quoted\"");
    Profile back = ParseJsonText<Profile>(ToJsonText(profile));
    EXPECT_FALSE(back._isSoundEnabled);
    EXPECT_EQ(back._levelNumber, 41);
    EXPECT_EQ(back.GemsBalance, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(back.Name(), profile.Name());
}

TEST(Json, AbsentAndNullKeysKeepCurrentValuesAndUnknownKeysAreIgnored) {
    Profile profile;
    profile._levelNumber = 7;
    // null counts as absent here: _levelNumber stays 7 instead of becoming 0 or raising an error.
    FromJsonText(R"({"GemsBalance":12,"_levelNumber":null,"Unknown":[1,2]})", profile);
    EXPECT_EQ(profile._levelNumber, 7);
    EXPECT_EQ(profile.GemsBalance, 12);
    EXPECT_EQ(profile.Name(), "Player");
}

TEST(Json, NestedRecordsEnumsAndShortestFloats) {
    Table table;
    // 0.1f must be written as 0.1, the shortest text that reads back to the same float, and not
    // with the extra digits it shows once widened to double. That is also why the exact comparison
    // after reading back holds.
    table._progressData = {{3, ProgressState::Owned, 0.1f, true}, {5, ProgressState::Locked, 0.25f, false}};
    std::string text = ToJsonText(table);
    EXPECT_EQ(text, R"({"_progressData":[{"_type":3,"State":2,"UnlockProgress":0.1,"IsOffered":true},)"
                    R"({"_type":5,"State":0,"UnlockProgress":0.25,"IsOffered":false}]})");
    Table back = ParseJsonText<Table>(text);
    ASSERT_EQ(back._progressData.size(), 2u);
    EXPECT_EQ(back._progressData[0].State, ProgressState::Owned);
    EXPECT_EQ(back._progressData[0].UnlockProgress, 0.1f);
    EXPECT_EQ(back._progressData[1]._type, 5);
}

TEST(Json, MathTypesOptionalsAndMaps) {
    Settings settings;
    // Given as b, a but written as a, b, because std::map sorts its keys.
    settings.Counts = {{"b", 2}, {"a", 1}};
    settings.Precise = 0.1 + 0.2;
    std::string text = ToJsonText(settings);
    // Whole floats keep their ".0", an empty optional is written as null, and the double gets all
    // 17 digits it needs.
    EXPECT_EQ(text, R"({"Offset":{"x":0.0,"y":1.5,"z":-2.0},"Tint":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},)"
                    R"("Limit":null,"Counts":{"a":1,"b":2},"Precise":0.30000000000000004})");
    Settings back;
    // Merging goes down into nested values: Offset names only y, so x stays 0 and z stays -2. Tint
    // keeps three channels in the same way.
    FromJsonText(R"({"Offset":{"y":4},"Limit":9,"Tint":{"r":0.5}})", back);
    EXPECT_EQ(back.Offset, Vector3(0, 4, -2));
    EXPECT_EQ(back.Tint, Color(0.5f, 1, 1, 1));
    EXPECT_EQ(back.Limit, 9);
}

TEST(Json, WrongKindsNameTheField) {
    struct Case {
        const char* Text;
        const char* Mentions;
    } cases[] = {
        {R"({"_levelNumber":"ten"})", "._levelNumber: expected an integer, got string"},
        {R"({"_levelNumber":3000000000})", "._levelNumber: expected an integer in range"},
        {R"({"_levelNumber":1.5})", "._levelNumber: expected an integer"},
        {R"({"_isSoundEnabled":1})", "._isSoundEnabled: expected a bool"},
        {R"([1,2])", "expected an object"},
    };
    // 3000000000 is above the int maximum of 2147483647, so it fails on range and not on kind. The
    // array fails at the root, before there is a field to name.
    for (const auto& c : cases) {
        Profile profile;
        try {
            FromJsonText(c.Text, profile);
            ADD_FAILURE() << "no error for " << c.Text;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Mentions), std::string::npos) << e.what();
        }
    }
    try {
        // The first element reads well and the second fails, so the path must carry index 1.
        ParseJsonText<Table>(R"({"_progressData":[{"_type":1},{"_type":"x"}]})");
        ADD_FAILURE();
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("._progressData[1]._type"), std::string::npos) << e.what();
    }
    Profile whole;
    EXPECT_EQ(whole._levelNumber, 0);
    // Broken syntax raises the same exception type as a wrong kind, so callers need one handler.
    EXPECT_THROW(ParseJsonText<Profile>("{not json"), JsonError);
    EXPECT_THROW(ParseJsonText<Profile>(""), JsonError);
}

TEST(Json, WholeNumbersWrittenWithAFractionAreAccepted) {
    Profile profile;
    // What counts is the value, not the spelling: 3.0 is whole and passes, while 1.5 is refused.
    FromJsonText(R"({"_levelNumber":3.0})", profile);
    EXPECT_EQ(profile._levelNumber, 3);
}

TEST(Json, InvalidUtf8IsReplacedNotFatal) {
    Profile profile;
    // The byte FF never occurs in valid UTF-8. It comes out as U+FFFD, the bytes EF BF BD.
    profile.SetName("bad\xFF");
    EXPECT_NE(ToJsonText(profile).find("bad\xEF\xBF\xBD"), std::string::npos);
}

} // namespace
} // namespace Engine
