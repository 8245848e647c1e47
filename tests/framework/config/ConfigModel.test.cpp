/*
 * Loads JSON files from a content folder into config objects and checks which object is chosen for
 * each class, which remote values reach it and which content is refused. The fixture wires a model
 * to a fake remote service, a change signal and a table of registered classes; tests write files,
 * call Init and then look objects up by type. Tests with many cases use a new folder and a new
 * model for each, sharing the wiring. The last test applies JSON to a single config without a
 * model.
 */
#include "framework/config/ConfigModel.h"

#include "ConfigTestSupport.h"
#include "engine/base/Log.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Loomkit::Config;
using namespace ConfigTest;
using ::testing::HasSubstr;

namespace {

class ConfigModelTest : public ::testing::Test {
protected:
    ContentFolder content;
    FakeRemoteService remote;
    ConfigChangedSignal changed;
    ConfigClasses classes;
    // The model is given pointers to the service, signal and class table above, so it is declared
    // after them and destroyed before them.
    ConfigModel model;
    int changes = 0;
    std::vector<Loom::Connection> connections;

    void SetUp() override {
        // Optional, so a test can load a folder that lacks either class.
        classes.Register<HintsConfig>("HintsConfig", ConfigClasses::Need::Optional);
        classes.Register<ColorsConfig>("ColorsConfig", ConfigClasses::Need::Optional);
        Wire(model, content.root);
        connections.push_back(changed.AddListener([this] { ++changes; }));
    }
    // Takes the model and folder as arguments so that tests can wire models of their own; they all
    // share the fixture's service, signal and class table.
    void Wire(ConfigModel& each, const std::filesystem::path& folder) {
        each.remoteConfigService = &remote;
        each.configChanged = &changed;
        each.configClasses = &classes;
        each.contentFolder = folder;
    }
};

// A real object beats a placeholder wherever it stands. Among real objects the first is kept, and
// among placeholders alone the last, so p2 replaces p1.
TEST_F(ConfigModelTest, NonPlaceholdersWinInEitherOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;
        const char* chosenTitle;
    };
    // The part of a file name before the first dot names the class, so HintsConfig.a.json and
    // HintsConfig.b.json both supply HintsConfig objects. A single file may also hold several in
    // an array.
    const std::vector<Case> cases = {
        {"placeholder first",
         {{"HintsConfig.a.json", R"({"isPlaceholder":true,"title":"placeholder"})"},
          {"HintsConfig.b.json", R"({"title":"real"})"}},
         "real"},
        {"placeholder last",
         {{"HintsConfig.json", R"([{"title":"real"},{"isPlaceholder":true,"title":"placeholder"}])"}},
         "real"},
        {"first real wins",
         {{"HintsConfig.json", R"([{"isPlaceholder":true,"title":"p"},{"title":"first"},{"title":"second"}])"}},
         "first"},
        {"last placeholder stays",
         {{"HintsConfig.json", R"([{"isPlaceholder":true,"title":"p1"},{"isPlaceholder":true,"title":"p2"}])"}},
         "p2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentFolder fresh;
        for (const auto& [file, text] : c.files)
            fresh.Write("config/" + std::string(file), text);
        ConfigModel each;
        Wire(each, fresh.root);
        each.Init();
        ASSERT_NE(each.GetConfig<HintsConfig>(), nullptr);
        EXPECT_EQ(each.GetConfig<HintsConfig>()->title, c.chosenTitle);
        // Two or three objects were loaded, but only the chosen one of the class is listed.
        EXPECT_EQ(each.GetAllConfigs().size(), 1u);
    }
}

TEST_F(ConfigModelTest, LoadsEveryClassKeepsConstructorValuesAndDispatchesOnce) {
    content.Write("config/HintsConfig.json", R"({"startHints":5})");
    content.Write("config/ColorsConfig.json", R"({"accent":"#ff0000","configID":"colors-v2"})");
    // Not a JSON file, so it must neither stop the loading nor add a config.
    content.Write("config/notes.txt", "not a config");
    model.Init();

    EXPECT_EQ(remote.inits, 1);
    // Two classes were loaded, yet the change signal is sent once for the whole load.
    EXPECT_EQ(changes, 1);
    HintsConfig* hints = model.GetConfig<HintsConfig>();
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->startHints, 5);
    // Absent from the file, so the value set by the constructor stays.
    EXPECT_EQ(hints->title, "constructed");
    EXPECT_EQ(hints->configID, "HintsConfig") << "an empty id becomes the class name";
    EXPECT_EQ(hints->ClassName(), "HintsConfig");
    EXPECT_EQ(model.GetConfig<ColorsConfig>()->configID, "colors-v2");
    // Files in name order: ColorsConfig.json before HintsConfig.json.
    EXPECT_EQ(model.GetAllConfigs(), (std::vector<AbstractConfig*>{model.GetConfig<ColorsConfig>(), hints}));
}

TEST_F(ConfigModelTest, RemoteValuesApplyOnlyToRemoteConfigsAtLoad) {
    // Neither object is a placeholder, so the first, which is the remote one, is chosen.
    content.Write("config/HintsConfig.json", R"([{"isRemote":true,"title":"shipped"},{"isRemote":false}])");
    content.Write("config/ColorsConfig.json", R"({"accent":"#000000"})");
    remote.values["HintsConfig"] = R"({"startHints":9})";
    // The service offers a value for this class too, but its config is not marked remote and must
    // keep the shipped colour.
    remote.values["ColorsConfig"] = R"({"accent":"#123456"})";
    model.Init();
    EXPECT_EQ(model.GetConfig<HintsConfig>()->startHints, 9);
    EXPECT_EQ(model.GetConfig<HintsConfig>()->title, "shipped");
    // The configs member holds every loaded object and not just the chosen ones. ColorsConfig.json
    // comes first by name and takes index 0, so the two HintsConfig objects are at 1 and 2, and 2
    // is the one that is not remote.
    EXPECT_EQ(model.configs[2]->ToJson()["startHints"], 3) << "the non-remote copy keeps its value";
    EXPECT_EQ(model.GetConfig<ColorsConfig>()->accent, "#000000");
}

TEST_F(ConfigModelTest, MissingConfigIsLoggedAndNone) {
    content.Write("config/HintsConfig.json", "{}");
    model.Init();
    // Capturing starts after Init, so the exact list below contains only what the lookup logs.
    Loom::Log::Capture log;
    EXPECT_EQ(model.GetConfig<ColorsConfig>(), nullptr);
    EXPECT_EQ(log.Texts(Loom::LogLevel::Error),
              std::vector<std::string>{"[Config] Config of type: ColorsConfig not found."});
}

TEST_F(ConfigModelTest, BadContentStopsLoadingNamingTheFileAndPath) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // In the messages $ stands for the top of the document and indices count from zero:
    // $[1].rewards[1] is the second object's second reward. ColorsConfig cannot do without its
    // accent, while an empty HintsConfig object is accepted.
    const Case cases[] = {
        {"HintsConfig.json", R"({"startHints":"many"})", "HintsConfig.json: $.startHints: expected an integer"},
        {"HintsConfig.json", R"([{}, {"rewards":[1,"x"]}])", "HintsConfig.json: $[1].rewards[1]: expected an integer"},
        {"ColorsConfig.json", R"({"isRemote":true})", "ColorsConfig.json: $.accent: missing required member"},
        {"ColorsConfig.json", R"({"accent":)", "ColorsConfig.json: $.accent: invalid JSON"},
        {"HintsConfig.json", "42", "HintsConfig.json: $: expected an object or an array of objects"},
    };
    for (const Case& c : cases) {
        ContentFolder fresh;
        fresh.Write("config/" + std::string(c.file), c.text);
        ConfigModel each;
        Wire(each, fresh.root);
        // Caught by hand because the message is examined. Reaching the line after Init is a
        // failure, and an exception of another type would leave the test and fail it as well.
        try {
            each.Init();
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
            EXPECT_THAT(error.what(), HasSubstr((fresh.root / "config").string()));
        }
    }
    // A content folder that does not exist is an error too, unlike a folder that lacks an optional
    // class.
    model.contentFolder = content.root / "nowhere";
    EXPECT_THROW(model.Init(), ContentError);
}

// A class the game needs, with no object of it in the content, is refused at loading, naming its
// file: missing, an empty array, or something else in the file's place.
TEST_F(ConfigModelTest, ARequiredClassWithoutAnObjectIsRefusedNamingItsFile) {
    struct Case {
        const char* name;
        std::function<void(ContentFolder&)> make;
        std::string problem; // after the file's path; empty: accepted
    };
    const std::vector<Case> cases = {
        {"an object", [](ContentFolder& f) { f.Write("config/HintsConfig.json", "{}"); }, ""},
        {"an array of one", [](ContentFolder& f) { f.Write("config/HintsConfig.json", "[{}]"); }, ""},
        {"missing", [](ContentFolder& f) { f.Write("config/Other.txt", ""); },
         ": missing, and the game needs its HintsConfig"},
        {"an empty array", [](ContentFolder& f) { f.Write("config/HintsConfig.json", "[]"); },
         ": $: holds no HintsConfig object, and the game needs one"},
        {"a folder",
         [](ContentFolder& f) { std::filesystem::create_directories(f.root / "config" / "HintsConfig.json"); },
         ": is a folder, not a file"},
        {"a dangling link",
         [](ContentFolder& f) {
             // An unrelated file is written first so that the config folder exists to hold the
             // link. The link's target is never created: the entry is there but cannot be opened.
             f.Write("config/Other.txt", "");
             std::filesystem::create_symlink(f.root / "gone.json", f.root / "config" / "HintsConfig.json");
         },
         ": cannot open the file"},
        {"a named pipe",
         [](ContentFolder& f) {
             f.Write("config/Other.txt", "");
             // Opening a pipe for reading normally blocks until something opens it for writing, so
             // the loader has to notice the file type before it opens the file. A failed ASSERT
             // leaves only this lambda, not the test.
             ASSERT_EQ(::mkfifo((f.root / "config" / "HintsConfig.json").c_str(), 0600), 0);
         },
         ": is not a regular file"},
    };
    // Registers the class again without Need::Optional, which makes it required for the models
    // below.
    classes.Register<HintsConfig>("HintsConfig");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentFolder fresh;
        c.make(fresh);
        ConfigModel each;
        Wire(each, fresh.root);
        const std::string file = (fresh.root / "config" / "HintsConfig.json").string();
        if (c.problem.empty()) {
            EXPECT_NO_THROW(each.Init());
            continue;
        }
        try {
            each.Init();
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            // The whole message is compared: the file's full path followed directly by the
            // problem.
            EXPECT_EQ(std::string(error.what()), file + c.problem);
        }
    }
}

TEST_F(ConfigModelTest, FilesOfUnknownClassesAreSkippedWithAWarning) {
    // Well-formed JSON, but no class of this name is registered. Init warns once and goes on
    // without creating a config.
    content.Write("config/FutureConfig.json", R"({"anything":1})");
    Loom::Log::Capture log;
    model.Init();
    ASSERT_EQ(log.Texts(Loom::LogLevel::Warning).size(), 1u);
    EXPECT_THAT(log.Texts(Loom::LogLevel::Warning)[0], HasSubstr("no configuration class named FutureConfig"));
    EXPECT_TRUE(model.GetAllConfigs().empty());
}

TEST(AbstractConfig, ApplyJsonChangesOnlyPresentMembersOrNothingAtAll) {
    HintsConfig config;
    config.configID = "HintsConfig";
    // Set by hand to differ from a new config, so the checks below can tell that the list was left
    // alone and not reset.
    config.rewards = {1, 2};
    int notified = 0;
    const auto connection = config.OnChanged.Add([&](AbstractConfig& changed) {
        // Listeners receive the changed config itself, not a copy.
        EXPECT_EQ(&changed, &config);
        ++notified;
    });

    config.ApplyJson("");
    EXPECT_EQ(notified, 0);
    config.ApplyJson(R"({"title":"remote"})");
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(config.title, "remote");
    EXPECT_EQ(config.startHints, 3);
    EXPECT_EQ(config.rewards, (std::vector<int>{1, 2}));

    // The first member fits and the second does not: neither may stay.
    EXPECT_THROW(config.ApplyJson(R"({"startHints":7,"rewards":"lots"})"), std::invalid_argument);
    // Text that cannot be parsed throws the same exception type as a value that does not fit.
    EXPECT_THROW(config.ApplyJson("{broken"), std::invalid_argument);
    EXPECT_EQ(config.startHints, 3);
    EXPECT_EQ(config.rewards, (std::vector<int>{1, 2}));
    // Still the one notification from the title change: a failed apply tells listeners nothing.
    EXPECT_EQ(notified, 1);
}

} // namespace
