#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "framework/config/AbstractConfig.h"
#include "framework/config/ConfigChangedSignal.h"
#include "framework/config/ConfigClasses.h"
#include "framework/config/IRemoteConfigService.h"
#include "framework/context/Injector.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

namespace Loomkit::Config {

// Authored content that cannot be used; the message names the file and the JSON path.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads every configuration object of the content folder, lets the remote service overwrite
// the remote ones, and chooses one object per class.
class ConfigModel {
public:
    IRemoteConfigService* remoteConfigService = nullptr;
    ConfigChangedSignal* configChanged = nullptr;
    ConfigClasses* configClasses = nullptr;
    void Inject(Context::Injector& inject) { inject(remoteConfigService)(configChanged)(configClasses); }

    // Where the configuration files are read: "<content>/config/*.json" in name order (each
    // file named after its class, "EconomyConfig.json" or "EconomyConfig.placeholder.json",
    // holding one object or an array of objects), then "<content>/levels/levelpacks.json" as the
    // LevelPacksConfig. Defaults to the content folder of the run.
    std::filesystem::path contentFolder;

    // Every configuration object loaded, in load order.
    std::vector<std::unique_ptr<AbstractConfig>> configs;
    // The chosen object of each class.
    Loom::OrderedMap<std::type_index, AbstractConfig*> configMap;

    // Each file; the level packs, the largest configuration object, hold whole level records.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 16u << 20;

    ConfigModel();
    ~ConfigModel();

    // Subscribes to and starts the remote service, loads and chooses the configs, and
    // dispatches configChanged. Bad content throws ContentError.
    void Init();

    // The chosen config of class T, or nullptr with the error "Config of type: T not found.".
    template <typename T> T* GetConfig() {
        if (AbstractConfig** found = configMap.TryGet(typeid(T)))
            return static_cast<T*>(*found);
        ReportMissing(typeid(T));
        return nullptr;
    }
    // The chosen configs, one per class, as a new list.
    std::vector<AbstractConfig*> GetAllConfigs() const;

private:
    void LoadFile(const std::filesystem::path& file, const std::string& className);
    std::filesystem::path LevelPacksFile() const;
    void RequireEveryNeededClass() const;
    void ReportMissing(std::type_index type) const;
    void OnRemoteChanged();
    Loom::Routine ApplyRemoteRoutine();

    Loom::Connection remoteChangedHandle;
    Loom::RoutineHandle applyRemote;
};

} // namespace Loomkit::Config
