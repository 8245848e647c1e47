#include "framework/config/ConfigModel.h"

#include "engine/base/JsonInput.h"
#include "engine/base/Log.h"
#include "engine/store/DataFolder.h"
#include "framework/runtime/RoutineManager.h"

#include <algorithm>

namespace Loomkit::Config {

ConfigModel::ConfigModel() : contentFolder(Loom::RunFolders::Content()) {}

ConfigModel::~ConfigModel() {
    applyRemote.Stop();
}

void ConfigModel::Init() {
    remoteChangedHandle = remoteConfigService->OnChanged.Add([this] { OnRemoteChanged(); });
    remoteConfigService->Init();

    const std::filesystem::path folder = contentFolder / "config";
    if (!std::filesystem::is_directory(folder))
        throw ContentError(folder.string() + ": configuration folder not found");
    std::vector<std::filesystem::path> files;
    // Every ".json" entry is read, so a folder, a pipe or a dangling link in a file's place is
    // refused by name rather than passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        LoadFile(file, name.substr(0, name.find('.')));
    }
    const std::filesystem::path levelPacks = LevelPacksFile();
    if (configClasses->Contains("LevelPacksConfig") &&
        (std::filesystem::exists(levelPacks) || std::filesystem::is_symlink(levelPacks)))
        LoadFile(levelPacks, "LevelPacksConfig");
    RequireEveryNeededClass();

    // A non-placeholder always wins over placeholders, the first non-placeholder of a class
    // wins over later ones, and among placeholders the last one stays.
    for (const auto& config : configs) {
        if (config->isRemote)
            remoteConfigService->TryApplyRemote(config.get());
        const std::type_index type = typeid(*config);
        AbstractConfig** chosen = configMap.TryGet(type);
        if (!chosen)
            configMap.Insert(type, config.get());
        else if ((*chosen)->isPlaceholder)
            *chosen = config.get();
    }
    configChanged->Dispatch();
}

std::filesystem::path ConfigModel::LevelPacksFile() const {
    return contentFolder / "levels" / "levelpacks.json";
}

// A class the game cannot start without, with no object in its file (missing, or an empty array):
// the content is refused here, naming the file, instead of a missing binding later on.
void ConfigModel::RequireEveryNeededClass() const {
    for (const std::string& name : configClasses->Required()) {
        const bool loaded = std::any_of(configs.begin(), configs.end(),
                                        [&](const auto& config) { return config->ClassName() == name; });
        if (loaded)
            continue;
        const std::filesystem::path file =
            name == "LevelPacksConfig" ? LevelPacksFile() : contentFolder / "config" / (name + ".json");
        if (std::filesystem::exists(file))
            throw ContentError(file.string() + ": $: holds no " + name + " object, and the game needs one");
        throw ContentError(file.string() + ": missing, and the game needs its " + name);
    }
}

// A file without a registered class is skipped with a warning, while a known class with unusable
// content stops the load with ContentError.
void ConfigModel::LoadFile(const std::filesystem::path& file, const std::string& className) {
    if (!configClasses->Contains(className)) {
        Loom::Log::Warning("[Config] " + file.string() + ": no configuration class named " + className +
                           "; file skipped");
        return;
    }
    OrderedJson document;
    try {
        document = Loom::JsonInput::ReadFile(file, MAX_FILE_BYTES);
    } catch (const Loom::JsonInputError& error) {
        throw ContentError(error.what());
    }
    // Each object is read over a newly made one, so members absent from the JSON keep their
    // constructor values. It joins configs only after the whole read succeeded.
    auto load = [&](const OrderedJson& object, const std::string& path) {
        std::unique_ptr<AbstractConfig> config = configClasses->Make(className);
        try {
            config->ReadJson(object, path);
        } catch (const std::invalid_argument& error) {
            throw ContentError(file.string() + ": " + error.what());
        }
        if (config->configID.empty())
            config->configID = className;
        configs.push_back(std::move(config));
    };
    if (document.is_object()) {
        load(document, "$");
    } else if (document.is_array()) {
        for (std::size_t i = 0; i < document.size(); ++i)
            load(document[i], Loom::JsonInput::Element("$", i));
    } else {
        throw ContentError(file.string() + ": $: expected an object or an array of objects");
    }
}

std::vector<AbstractConfig*> ConfigModel::GetAllConfigs() const {
    std::vector<AbstractConfig*> all;
    all.reserve(configMap.size());
    for (const auto& [type, config] : configMap)
        all.push_back(config);
    return all;
}

// The registry may be missing or may not know the class; the message then uses the name derived
// from the type itself.
void ConfigModel::ReportMissing(std::type_index type) const {
    const std::string* registered = configClasses ? configClasses->NameOf(type) : nullptr;
    Loom::Log::Error("[Config] Config of type: " + (registered ? *registered : Context::TypeName(type)) +
                     " not found.");
}

} // namespace Loomkit::Config

namespace Loomkit::Config {
// New remote values: every loaded config (chosen or not) takes its remote value, one config per
// frame, then the change is announced once. Newer values replace an application still going.
void ConfigModel::OnRemoteChanged() {
    // Two passes must not run side by side, so the old one is stopped and the new one starts again
    // at the first config.
    Runtime::RoutineManager::StopRoutine(applyRemote);
    applyRemote = Runtime::RoutineManager::StartRoutine(ApplyRemoteRoutine());
}

Loom::Routine ConfigModel::ApplyRemoteRoutine() {
    for (std::size_t i = 0; i < configs.size(); ++i) {
        remoteConfigService->TryApplyRemote(configs[i].get());
        co_await Loom::EndOfFrame();
    }
    // Reached only by a pass that ran to its end, so a replaced pass announces nothing.
    configChanged->Dispatch();
}
} // namespace Loomkit::Config
