// Every reader of outside JSON, fed documents built to hurt: nested 100,000 levels deep, one byte
// above the reader's size cap, and a key given twice. Each is refused with a message naming the
// file and the JSON path, and nothing recursive ever sees the document.
#include "core/LevelRecordJson.h"
#include "engine/base/JsonInput.h"
#include "engine/base/Log.h"
#include "framework/config/CloudRemoteConfigService.h"
#include "framework/config/ConfigModel.h"
#include "framework/net/UrlFetch.h"
#include "framework/prefs/JsonFields.h"
#include "gameplay/ColorConfig.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "generation/LevelGeneratorParametersJson.h"
#include "tests/framework/config/ConfigTestSupport.h"

#include <chrono>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Loom::JsonInput;
using testing::HasSubstr;
namespace fs = std::filesystem;

// Serves the readers that take text instead of a path. Binary mode keeps the byte count equal to
// the file size, which the cap checks depend on. A file that can't be opened gives an empty
// string.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only `Error` is caught. A reader that throws an unrelated type lets it escape and fails the
// test, so the template argument also pins the exception type of each reader.
template <typename Error> std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const Error& error) {
        return error.what();
    }
    return "(accepted)";
}

struct SavedRecord {
    int best = 0;
    template <typename Fields> void VisitFields(Fields& fields) { fields("best", best); }
};

// The message a reader gives for the file at `path`; "(accepted)" when it takes it.
struct Reader {
    const char* name;
    // Largest document in bytes that the reader takes; the tests size their files from it, at the
    // cap and one byte above.
    std::uintmax_t cap;
    std::function<std::string(const fs::path&)> read;
};

// A fetch reports its failure in the log and not by throwing, so the capture has to exist before
// the fetch starts. The first warning stands for the reader's message.
std::string RemoteDocumentWarning(const fs::path& path) {
    Loomkit::Config::CloudRemoteConfigService service;
    service.url = "file://" + path.string();
    Loom::Log::Capture log;
    service.StartFetch();
    // Bounds the polling loop, so a fetch that stays in flight ends the wait after ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The worker stays joinable until the delivery takes its result.
    while (service.FetchInFlight() && std::chrono::steady_clock::now() < deadline) {
        service.DeliverFetched();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto warnings = log.Texts(Loom::LogLevel::Warning);
    return warnings.empty() ? "(accepted)" : warnings.front();
}

// The model reads a whole content folder, so the document is copied into a temporary one before
// `Init` runs. For deep.json the class is registered as "deep".
std::string ConfigFolderError(const fs::path& path) {
    ConfigTest::ContentFolder content;
    // The file keeps its name, so the class is registered under it.
    fs::copy_file(path, content.root / "config" / path.filename());
    ConfigTest::FakeRemoteService remote;
    Loomkit::Config::ConfigChangedSignal changed;
    Loomkit::Config::ConfigClasses classes;
    classes.Register<ConfigTest::HintsConfig>(path.stem().string());
    Loomkit::Config::ConfigModel model;
    model.remoteConfigService = &remote;
    model.configChanged = &changed;
    model.configClasses = &classes;
    model.contentFolder = content.root;
    return ErrorOf<Loomkit::Config::ContentError>([&] { model.Init(); });
}

// Built once and shared by both tests. An entry keeps no state between calls, so the order of the
// readers doesn't matter.
const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"level record", LevelRecordJson::kMaxRecordBytes,
         [](const fs::path& path) { return ErrorOf<LevelRecordError>([&] { LevelRecordJson::ReadFile(path); }); }},
        {"level record lines", LevelRecordJson::kMaxRecordBytes,
         [](const fs::path& path) {
             std::vector<LevelRecordJson::Entry> entries;
             const std::string thrown =
                 ErrorOf<LevelRecordError>([&] { entries = LevelRecordJson::ReadEntries(path); });
             // A throw skips the assignment and leaves `entries` empty, so the exception's text is
             // returned. Otherwise the refusal is in the first entry's own error.
             return entries.empty() ? thrown : entries.front().error;
         }},
        {"generator parameters", LevelGeneratorParametersJson::kMaxFileBytes,
         [](const fs::path& path) {
             return ErrorOf<GeneratorParametersError>([&] { LevelGeneratorParametersJson::ReadFile(path); });
         }},
        {"colour schemes", ColorConfigContainer::MAX_FILE_BYTES,
         [](const fs::path& path) { return ErrorOf<ContentError>([&] { ColorConfigContainer::ReadFile(path); }); }},
        {"level packs", Loomkit::LevelPacks::LevelPacksConfig::MAX_FILE_BYTES,
         [](const fs::path& path) {
             return ErrorOf<ContentError>([&] { Loomkit::LevelPacks::LevelPacksConfig::ReadFile(path); });
         }},
        {"configuration file", Loomkit::Config::ConfigModel::MAX_FILE_BYTES, ConfigFolderError},
        {"remote value of a config", Loomkit::Config::AbstractConfig::MAX_JSON_BYTES,
         [](const fs::path& path) {
             ConfigTest::HintsConfig config;
             // `ApplyJson` sees only text, so the ID carries the file name that the expected
             // messages begin with.
             config.configID = path.filename().string();
             return ErrorOf<std::invalid_argument>([&] { config.ApplyJson(Slurp(path)); });
         }},
        {"remote configuration document", Loomkit::Net::MAX_DOCUMENT_BYTES, RemoteDocumentWarning},
        {"stored record", Loomkit::Utils::Structures::MAX_RECORD_TEXT_BYTES,
         [](const fs::path& path) {
             SavedRecord record;
             return ErrorOf<std::invalid_argument>(
                 [&] { Loomkit::Utils::Structures::ReadJsonText(Slurp(path), record, path.filename().string()); });
         }},
    };
    return readers;
}

class HostileJson : public testing::Test {
protected:
    // The process ID keeps test processes running at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("loom-hostile-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
    fs::path Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a reader opens it. Writing the same name again replaces the old content.
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    }
};

TEST_F(HostileJson, EveryReaderRefusesDeepHugeAndDuplicateKeyDocuments) {
    // The brackets balance, so depth is the only thing wrong with the syntax.
    const fs::path deep = Write("deep.json", std::string(100000, '[') + std::string(100000, ']'));
    const fs::path duplicate = Write("duplicate.json", R"({"size":{"x":5,"y":5},"size":{"x":6,"y":6}})");
    // Each level enters element 0 of its array, so the path is "$" followed by one "[0]" per
    // allowed level: 193 characters for 64 levels.
    std::string depthPath = "$";
    for (int i = 0; i < JsonInput::kMaxDepth; ++i)
        depthPath += "[0]";
    for (const Reader& reader : Readers()) {
        const std::string deepMessage = reader.read(deep);
        EXPECT_THAT(deepMessage, HasSubstr("deep.json: " + depthPath + ": nested deeper than 64 levels"))
            << reader.name;
        // Leaves room for the long path but not for a message that quotes the document.
        EXPECT_LT(deepMessage.size(), 600u) << reader.name;
        EXPECT_THAT(reader.read(duplicate), HasSubstr("duplicate.json: $: duplicate key \"size\"")) << reader.name;

        // One byte above the cap is refused; the remote fetch stops at the same cap on its own.
        const fs::path huge = Write("huge.json", "[" + std::string(reader.cap - 1, ' ') + "]");
        // A bracket, cap - 1 spaces and a bracket make cap + 1 bytes: 11 for a cap of 10. The
        // closing bracket therefore stays in place.
        fs::resize_file(huge, reader.cap + 1);
        const std::string hugeMessage = reader.read(huge);
        // `name` is a C string, so it is wrapped to compare characters and not pointers. The text
        // must match the entry in `Readers()`.
        if (std::string(reader.name) == "remote configuration document")
            EXPECT_THAT(hugeMessage, HasSubstr("Remote config fetch failed")) << reader.name;
        else
            EXPECT_THAT(hugeMessage, HasSubstr("is larger than the " + JsonInput::Bytes(reader.cap))) << reader.name;
        EXPECT_LT(hugeMessage.size(), 600u) << reader.name;
    }
}

// At the cap itself the size check lets the document through to the reader's own checks.
TEST_F(HostileJson, ADocumentOfExactlyTheCapIsRead) {
    for (const Reader& reader : Readers()) {
        const fs::path atCap = Write("at-cap.json", "[" + std::string(reader.cap - 2, ' ') + "]");
        const std::string message = reader.read(atCap);
        // A reader may still refuse an empty array for its shape, so only the size refusal is
        // ruled out.
        EXPECT_THAT(message, testing::Not(HasSubstr("is larger than"))) << reader.name << ": " << message;
        // The remote reader words its size refusal as a failed fetch.
        EXPECT_THAT(message, testing::Not(HasSubstr("fetch failed"))) << reader.name << ": " << message;
    }
}

} // namespace
