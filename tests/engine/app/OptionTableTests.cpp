/*
 * Checks how command lines are parsed against a table of option rows. The parsing tests hand a
 * list of arguments and an OptionTable to AppOptions::Parse and read the returned AppOptions:
 * Error is empty for a sound line, otherwise it holds the one-line refusal. ExitBeforeStart then
 * turns that result into an exit code and text on two streams: 2 for a refused line, 0 for help,
 * nullopt when the program may go on. Errors and usage are compared whole, so a changed wording,
 * range or row order must be changed here too.
 */
#include "engine/app/AppOptions.h"
#include "engine/app/OptionTable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// The engine's rows and one row of every other parser kind, as later layers add them.
OptionTable SampleTable() {
    using namespace OptionParsers;
    // A new table already holds --help, --headless, --frames, --dt and --editor, so the usage text
    // lists those ahead of the rows added here.
    OptionTable table;
    // The value names and bounds given here come back in the expected texts: Whole("W", 1, 16384)
    // gives "[--width W]" in the usage and "from 1 to 16384" in the error. OneOf joins its choices
    // with commas in errors and with bars in the usage.
    table.Add({{"--width", Whole("W", 1, 16384), "window width"},
               {"--consent-delay", Number("S", -1.0, 3600.0), "consent delay"},
               {"--data-dir", Text("DIR"), "data folder"},
               {"--input", OneOf({"bot", "random", "none"}), "input source"},
               {"--hidden", Flag(), "hidden window"}});
    return table;
}

struct BadLine {
    std::vector<std::string> Arguments;
    std::string Error;
};

TEST(OptionTableTest, EveryBadCommandLineIsRefusedWithOneLineNamingTheOption) {
    // Unreadable values and values out of range share one message, so 5x and -3 fail alike. A
    // quoted value is cut to 40 characters plus dots, and a line break in it is shown as a
    // question mark, which keeps the error on one line.
    const std::vector<BadLine> lines = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--bogus=1"}, "unknown option --bogus"},
        {{"--headless", "-frames", "5"}, "-frames: options start with two dashes (--frames)"},
        {{"-width=3"}, "-width=3: options start with two dashes (--width)"},
        {{"-x"}, "unknown option -x (options start with two dashes)"},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value (DIR)"},
        {{"--data-dir="}, "--data-dir '': expected a non-empty text"},
        {{"--frames", "many"}, "--frames 'many': expected a whole number from 0 to 1000000000"},
        {{"--frames", "-3"}, "--frames '-3': expected a whole number from 0 to 1000000000"},
        {{"--frames", "5x"}, "--frames '5x': expected a whole number from 0 to 1000000000"},
        {{"--frames", "99999999999999999999"},
         "--frames '99999999999999999999': expected a whole number from 0 to 1000000000"},
        {{"--dt", "0"}, "--dt '0': expected a number above 0, at most 10"},
        {{"--dt", "fast"}, "--dt 'fast': expected a number above 0, at most 10"},
        {{"--dt", "nan"}, "--dt 'nan': expected a number above 0, at most 10"},
        {{"--dt", " 0.5"}, "--dt ' 0.5': expected a number above 0, at most 10"},
        {{"--width", "abc"}, "--width 'abc': expected a whole number from 1 to 16384"},
        {{"--width", "3000000000"}, "--width '3000000000': expected a whole number from 1 to 16384"},
        {{"--width", "0"}, "--width '0': expected a whole number from 1 to 16384"},
        {{"--width", "0x10"}, "--width '0x10': expected a whole number from 1 to 16384"},
        {{"--consent-delay", "abc"}, "--consent-delay 'abc': expected a number from -1 to 3600"},
        {{"--consent-delay", "inf"}, "--consent-delay 'inf': expected a number from -1 to 3600"},
        {{"--consent-delay", "-5"}, "--consent-delay '-5': expected a number from -1 to 3600"},
        {{"--input", "Bot"}, "--input 'Bot': expected one of bot, random, none"},
        {{"--hidden=yes"}, "--hidden takes no value"},
        {{"--width", "5", "--width=6"}, "--width is given twice"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--"}, "unexpected argument '--'"},
        {{"--width", std::string(100, '7')},
         "--width '" + std::string(40, '7') + "...': expected a whole number from 1 to 16384"},
        {{"--input", "a\nb"}, "--input 'a?b': expected one of bot, random, none"},
    };
    const OptionTable table = SampleTable();
    for (const BadLine& line : lines) {
        std::string shown;
        for (const auto& argument : line.Arguments) shown += argument + " ";
        AppOptions options = AppOptions::Parse(line.Arguments, table);
        EXPECT_EQ(options.Error, line.Error) << shown;
        // The third case puts --headless ahead of the bad word, so this fails if Parse leaves
        // values it read before the error in place.
        EXPECT_FALSE(options.Has("--headless")) << shown; // nothing of a refused line is kept

        std::ostringstream out, err;
        EXPECT_EQ(table.ExitBeforeStart(options, out, err), 2) << shown;
        // A refusal goes to the error stream only. The name critterhold comes from the table,
        // which was built without a name of its own.
        EXPECT_EQ(err.str(), "critterhold: " + line.Error + "\n" + table.Usage() + "\n") << shown;
        EXPECT_EQ(out.str(), "") << shown;
    }
}

TEST(OptionTableTest, SoundLinesKeepEveryKindOfValue) {
    // "-1" and "-odd name" begin with a dash but follow an option that needs a value, so they are
    // taken as values.
    AppOptions options = AppOptions::Parse({"--consent-delay", "-1", "--width=0540", "--data-dir", "-odd name",
                                            "--input", "none", "--hidden", "--dt", "1e-2", "--frames", "0"},
                                           SampleTable());
    ASSERT_EQ(options.Error, "");
    EXPECT_EQ(options.DoubleValue("--consent-delay"), -1.0);
    // The leading zero does not make the number octal: 0540 is 540, not 352, while Value still
    // returns the text as typed.
    EXPECT_EQ(options.IntValue("--width"), 540);
    EXPECT_EQ(options.Value("--width"), "0540");
    EXPECT_EQ(options.Value("--data-dir"), "-odd name");
    EXPECT_EQ(options.Value("--input"), "none");
    EXPECT_TRUE(options.Has("--hidden"));
    EXPECT_DOUBLE_EQ(options.FrameDelta, 0.01);
    EXPECT_EQ(options.Frames, 0);
    std::ostringstream out, err;
    EXPECT_EQ(SampleTable().ExitBeforeStart(options, out, err), std::nullopt);
    EXPECT_EQ(out.str() + err.str(), "");
}

TEST(OptionTableTest, HelpListsEveryRowAndWinsOverWhatFollows) {
    const OptionTable table = SampleTable();
    // In the second line --width 9 is sound, and parsing ends at --help, so --bogus is not
    // reported.
    for (auto arguments : std::vector<std::vector<std::string>>{{"--help"}, {"--width", "9", "--help", "--bogus"}}) {
        AppOptions options = AppOptions::Parse(arguments, table);
        EXPECT_TRUE(options.HelpRequested);
        std::ostringstream out, err;
        EXPECT_EQ(table.ExitBeforeStart(options, out, err), 0);
        EXPECT_EQ(err.str(), "");
        EXPECT_EQ(out.str(), table.Help());
    }
    // An error before --help still refuses the line.
    EXPECT_EQ(AppOptions::Parse({"--bogus", "--help"}, table).Error, "unknown option --bogus");

    EXPECT_EQ(table.Usage(), "usage: critterhold [--help] [--headless] [--frames N] [--dt S] [--editor] [--width W] "
                             "[--consent-delay S] [--data-dir DIR] [--input bot|random|none] [--hidden]");
    const std::string help = table.Help();
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the help opens with the usage line.
    EXPECT_EQ(help.rfind(table.Usage() + "\n", 0), 0u);
    // The longest row sets the description column: "--input bot|random|none" has 23 characters,
    // plus two spaces, so --help is padded to 25. A longer row in SampleTable would shift both
    // expected lines.
    EXPECT_NE(help.find("\n  --input bot|random|none  input source\n"), std::string::npos);
    EXPECT_NE(help.find("\n  --help                   print this help and exit\n"), std::string::npos);
}

TEST(OptionTableTest, PositionalWordsOnlyWhereTheTableNamesThem) {
    OptionTable table("demo");
    // Without this call a bare word is refused, as 'extra' is above. The text passed here also
    // ends the usage line.
    table.AcceptPositional("render|ui");
    AppOptions options = AppOptions::Parse({"render", "--headless"}, table);
    EXPECT_EQ(options.Error, "");
    EXPECT_EQ(options.Positional, (std::vector<std::string>{"render"}));
    EXPECT_EQ(table.Usage(), "usage: demo [--help] [--headless] [--frames N] [--dt S] [--editor] render|ui");
}

TEST(OptionTableTest, ARowMustBeAnOptionNameNotYetInTheTable) {
    OptionTable table;
    // The first name clashes with a built-in row. The others break the form: a single dash,
    // nothing after the dashes, a third dash, an equals sign inside the name, and no dashes. A bad
    // row throws, unlike a bad command line, which is reported through Error.
    for (auto name : {"--frames", "-x", "--", "---x", "--a=b", "plain"})
        EXPECT_THROW(table.Add({name, OptionParsers::Flag(), ""}), std::logic_error) << name;
}

} // namespace
