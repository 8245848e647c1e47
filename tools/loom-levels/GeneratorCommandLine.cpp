/*
 * Turns the arguments of a generator command into checked options and parameter sets, and formats
 * accepted levels as a record line or a text board. Start is the usual way in: it handles --help,
 * then Parse fills the values map, then ReadParameters loads the file named there. Has, Text and
 * Integer read that map, so they are of use only after Parse has succeeded. Problems are printed
 * where they are found, and callers just pass on the exit code.
 */
#include "tools/loom-levels/GeneratorCommandLine.h"

#include "core/LevelFactory.h"
#include "generation/GeneratedLevelJson.h"
#include "generation/LevelGeneratorParametersJson.h"
#include "tools/loom-levels/BoardText.h"

#include <algorithm>
#include <charconv>
#include <iostream>

namespace LoomLevels {

std::optional<int> GeneratorOptions::Parse(const Arguments& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Splits at the first '=', so the value may contain more of them: --params=a=b gives
        // "a=b".
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // The prefix test comes first because substr(2) throws on a one-character argument such as
        // "-". Flags must be listed in known as well as in flags, or they are refused here.
        if (name.rfind("--", 0) != 0 || std::find(known.begin(), known.end(), name.substr(2)) == known.end())
            return UsageError(command, "unknown argument '" + args[i] + "'");
        const bool flag = std::find(flags.begin(), flags.end(), name.substr(2)) != flags.end();
        if (flag && value)
            return UsageError(command, name + " takes no value");
        // Gives the flag a value so that the next argument is not consumed, and its entry in the
        // map makes Has() true.
        if (flag)
            value = "";
        if (!value) {
            if (i + 1 >= args.size())
                return UsageError(command, "missing value after " + name);
            // The next argument is taken as it stands, even if it starts with "--"; the increment
            // keeps the loop from reading it again as a name.
            value = args[++i];
        }
        // emplace leaves an existing entry alone and reports false, which also catches a repeat
        // that mixes the two spellings.
        if (!values.emplace(name.substr(2), *value).second)
            return UsageError(command, name + " is given twice");
    }
    return std::nullopt;
}

std::optional<int> GeneratorOptions::Start(const Arguments& args, const char* help,
                                           std::vector<LevelGeneratorParameters>& sets) {
    // Help comes before parsing, so it works even next to wrong or missing options.
    if (WantsHelp(args)) {
        std::cout << help;
        return kExitOk;
    }
    if (auto stop = Parse(args))
        return stop;
    auto read = ReadParameters();
    if (!read)
        return kExitUnreadable;
    sets = std::move(*read);
    return std::nullopt;
}

std::optional<std::int64_t> GeneratorOptions::Integer(const std::string& name, std::int64_t min,
                                                      std::int64_t max) const {
    const auto found = values.find(name);
    if (found == values.end()) {
        UsageError(command, "missing --" + name);
        return std::nullopt;
    }
    const std::string& text = found->second;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 and is
    // refused only by the end test. Overflow and empty text are reported through error.
    if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) {
        UsageError(command, "--" + name + " expects a whole number from " + std::to_string(min) + " to " +
                                std::to_string(max) + ", got '" + text + "'");
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> GeneratorOptions::Integer(const std::string& name, std::int64_t min, std::int64_t max,
                                                      std::int64_t fallback) const {
    // The fallback is returned without a range check, so a caller can pass a value outside min to
    // max to recognise a missing option.
    if (!Has(name))
        return fallback;
    return Integer(name, min, max);
}

std::optional<std::vector<LevelGeneratorParameters>> GeneratorOptions::ReadParameters() const {
    if (!Has("params")) {
        UsageError(command, "missing --params FILE");
        return std::nullopt;
    }
    try {
        return LevelGeneratorParametersJson::ReadFile(Text("params"));
    } catch (const GeneratorParametersError& error) {
        std::cerr << error.what() << "\n";
        return std::nullopt;
    }
}

std::string GeneratedLevelLine(const LevelModel& level, std::int32_t seed, std::int32_t parametersID) {
    return GeneratedLevelJson::ToLine(level, seed, parametersID);
}

std::string GeneratedLevelText(const LevelModel& level, std::int32_t seed, std::int32_t parametersID,
                               const std::string& title) {
    SerializedLevelModel record = LevelFactory::SerializeLevelModel(level);
    // Set from the level's star tiles before rendering, so the drawn record carries their actual
    // number.
    record.stars = static_cast<std::int32_t>(level.starTiles.size());
    return BoardText::Render(record, title + " (seed " + std::to_string(seed) + ", parameter set " +
                                         std::to_string(parametersID) + ")");
}

} // namespace LoomLevels
