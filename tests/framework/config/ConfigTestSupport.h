/*
 * Supplies the config tests with two small config classes, a temporary content folder and an
 * in-memory remote service. The classes list their fields in VisitFields, under their JSON names,
 * for whatever visitor is passed in. The fake service looks up JSON text by configID and applies
 * it to the config it is given.
 */
#pragma once

#include "framework/config/AbstractConfig.h"
#include "framework/config/IRemoteConfigService.h"
#include "tests/support/TempPath.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace ConfigTest {

class HintsConfig : public Loomkit::Config::JsonConfig<HintsConfig> {
public:
    // The initial values differ from those the tests ship, which shows whether a field was filled
    // from JSON.
    int startHints = 3;
    std::string title = "constructed";
    std::vector<int> rewards;
    template <typename Fields> void VisitFields(Fields& fields) {
        fields("startHints", startHints)("title", title)("rewards", rewards);
    }
};

class ColorsConfig : public Loomkit::Config::JsonConfig<ColorsConfig> {
public:
    std::string accent = "#ffffff";
    template <typename Fields> void VisitFields(Fields& fields) { fields.Required("accent", accent); }
};

// A content folder of its own for one test.
class ContentFolder {
public:
    ContentFolder() : root(LoomTest::UniqueTempPath("loom-content")) {
        // Leftovers under the same path go first, so the folder starts with nothing but an empty
        // config directory.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "config");
    }
    ~ContentFolder() { std::filesystem::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root / relative).parent_path());
        // An existing file is replaced. The temporary stream closes at the end of the statement,
        // so the text can be read once Write returns.
        std::ofstream(root / relative) << text;
    }
    std::filesystem::path root;
};

// Remote values held in memory, applied the way the real service applies them.
class FakeRemoteService : public Loomkit::Config::IRemoteConfigService {
public:
    std::map<std::string, std::string> values;
    int inits = 0;
    void Init() override { ++inits; }
    // A null config, one not marked remote, or one without an entry in values is left as it was.
    void TryApplyRemote(Loomkit::Config::AbstractConfig* config) override {
        if (!config || !config->isRemote)
            return;
        auto found = values.find(config->configID);
        if (found != values.end())
            config->ApplyJson(found->second);
    }
};

} // namespace ConfigTest
