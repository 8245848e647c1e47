/*
 * Gives tests a component that logs its life-cycle calls as text. Recorders that share one list
 * show the order of calls between objects as well as within one, and the public hooks let a test
 * act from inside Awake, Update or OnDestroy.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace Loom::Testing {

// A component that writes "<tag>.<Event>" into a shared list for each life-cycle call, and
// runs an optional hook on Update.
class Recorder : public Component {
public:
    // Only the list's address is kept, so the list must outlive the recorder, including its
    // OnDestroy call.
    Recorder(std::vector<std::string>& log, std::string tag) : log(&log), tag(std::move(tag)) {}

    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onDestroy;
    int updates = 0;

protected:
    void Awake() override {
        Write("Awake");
        if (onAwake)
            onAwake(*this);
    }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        ++updates;
        // Written before the hook runs, so whatever the hook sets off appears after this entry.
        Write("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override {
        Write("OnDestroy");
        if (onDestroy)
            onDestroy(*this);
    }

private:
    void Write(const char* event) { log->push_back(tag + "." + event); }
    std::vector<std::string>* log;
    std::string tag;
};

} // namespace Loom::Testing
