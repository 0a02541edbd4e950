// Feeds arbitrary command lines (arguments separated by NUL bytes, as argv can hold none) to the
// game's option table, built the way the executable builds it. A line is either refused with one
// bounded line naming the problem, or a help request, or every value it keeps is one its row
// accepts, in range, and reads back the same when written again as --name=value.
#include "engine/app/AppOptions.h"
#include "engine/app/OptionTable.h"
#include "engine/window/WindowedRun.h"
#include "game/shell/startup/GameStartup.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

const Engine::OptionTable& GameTable() {
    static const Engine::OptionTable table = [] {
        Engine::OptionTable t;
        t.Add(Engine::WindowedRunOptions::CommandLineOptions());
        t.Add(Game::GameStartup::CommandLineOptions());
        return t;
    }();
    return table;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) arguments.emplace_back();
        else arguments.back() += static_cast<char>(data[i]);
    }
    const Engine::OptionTable& table = GameTable();
    const Engine::AppOptions options = Engine::AppOptions::Parse(arguments, table);

    std::ostringstream out, err;
    const auto exit = table.ExitBeforeStart(options, out, err);
    if (options.HelpRequested) {
        Check(exit == 0 && out.str() == table.Help() && err.str().empty());
        return 0;
    }
    if (!options.Error.empty()) {
        Check(exit == 2 && out.str().empty());
        Check(options.Error.find('\n') == std::string::npos && options.Error.size() < 160);
        Check(err.str() == table.Program() + ": " + options.Error + "\n" + table.Usage() + "\n");
        Check(!options.Has("--headless") && options.Positional.empty());
        return 0;
    }
    Check(!exit && out.str().empty() && err.str().empty());
    Check(options.Frames >= -1 && options.FrameDelta > 0.0 && options.FrameDelta <= 10.0);
    const Engine::WindowedRunOptions run = Engine::WindowedRunOptionsFrom(options);
    Check(run.Width >= 1 && run.Width <= 16384 && run.Height >= 1 && run.Height <= 16384);

    // Written again in the other form, the kept values read back the same.
    std::vector<std::string> again;
    for (const Engine::Option& row : table.Rows()) {
        if (!options.Has(row.Name)) continue;
        auto value = options.Value(row.Name);
        Check(value.has_value() == row.Parser.TakesValue());
        if (value) Check(row.Parser.Parse(*value).has_value());
        again.push_back(value ? row.Name + "=" + *value : row.Name);
    }
    const Engine::AppOptions reread = Engine::AppOptions::Parse(again, table);
    Check(reread.Error.empty());
    for (const Engine::Option& row : table.Rows()) {
        Check(reread.Has(row.Name) == options.Has(row.Name));
        Check(reread.Value(row.Name) == options.Value(row.Name));
        Check(reread.DoubleValue(row.Name) == options.DoubleValue(row.Name));
    }
    return 0;
}
