#pragma once

#include "engine/base/Log.h"
#include "engine/routine/Routine.h"
#include "framework/prefs/CustomPP.h"
#include "framework/prefs/JsonFields.h"

#include <optional>
#include <string>
#include <string_view>

namespace Loomkit::Utils::Structures {

inline constexpr const char* UNREADABLE_SUFFIX = ".unreadable";

// For JSON text whose end is missing: the text up to its last complete object or array, with
// the brackets still open closed; none when the text is not JSON cut short (or is complete).
std::optional<std::string> CloseCutShortJson(std::string_view text);

// What the quit path needs of every record, whatever its type.
class PendingSave {
public:
    PendingSave();
    PendingSave(const PendingSave&) = delete;
    PendingSave& operator=(const PendingSave&) = delete;
    virtual ~PendingSave();

    // Writes a pending record now; nothing when none is pending.
    virtual void Flush() = 0;

    // Writes every pending record now. The program calls this on a normal quit, before the
    // store closes, so no change made in the last second is lost.
    static void FlushAll();
};

// A record kept as compact JSON text under one store key. Reading at construction overwrites
// only the members present in the stored text. A stored value that cannot be used (text refused
// as JSON or not fitting, a value of another kind, an empty or null value) keeps the
// constructor's values and logs a warning; the value is first kept under "<key>.unreadable"
// (or "<key>.unreadable.2", ".3"… when earlier damage is kept there), so the fresh record
// written next never replaces the only copy of a player's progress.
// `Save()` writes the record one second (of game time) after the first request, coalescing
// later requests; the record is serialized at the end of the wait, as it is then.
template <HasFields T> class JSONSave : public PendingSave {
public:
    // On the shared store of the moment, or on a store of its own.
    explicit JSONSave(const std::string& key)
        : saveString(key, std::string()), unreadableString(key + UNREADABLE_SUFFIX, std::string()) {
        Load();
    }
    JSONSave(const std::string& key, Loom::KeyValueStore& store)
        : saveString(key, std::string(), store), unreadableString(key + UNREADABLE_SUFFIX, std::string(), store),
          store(&store) {
        Load();
    }

    // A write still pending when the owning model goes (a normal quit) is done now.
    ~JSONSave() override {
        try {
            Flush();
        } catch (const std::exception& error) {
            Loom::Log::Error("[Prefs] " + saveString.Key + ": pending write lost: " + error.what());
        }
    }

    T save;
    Prefs::StringPP saveString;
    // The first place a stored value that could not be read is kept, so a record is never lost
    // by a reader that did not understand it; later damage goes to numbered keys after it.
    Prefs::StringPP unreadableString;
    bool isSaveScheduled = false;

    void Save();

    void Flush() override {
        pending.Stop();
        if (isSaveScheduled)
            Write();
    }

private:
    void Load() {
        if (const std::optional<Loom::StoredValue> stored = saveString.Stored()) {
            if (stored->kind != "string" || stored->text.empty()) {
                const std::string kept = KeepAside(stored->text);
                Loom::Log::Warning("[Prefs] " + saveString.Key + ": stored value is " +
                                   (stored->text.empty() ? "empty" : "not a record text") + " (kind " + stored->kind +
                                   "); starting from the default record" +
                                   (kept.empty() ? std::string() : ", the value is kept under " + kept));
            } else {
                T loaded;
                try {
                    ReadJsonText(stored->text, loaded, saveString.Key);
                    save = std::move(loaded);
                } catch (const std::invalid_argument& error) {
                    const std::string kept = KeepAside(stored->text);
                    if (!ReadCutShort(stored->text))
                        Loom::Log::Warning("[Prefs] " + saveString.Key + ": stored record cannot be read (" +
                                           error.what() +
                                           "); starting from the default record, the text is kept under " + kept);
                }
            }
        }
        // Every record is written back in the current format soon after its model is made.
        Save();
    }

    // Keeps a damaged value under the first free "<key>.unreadable" key (an identical copy already
    // kept is used again) and returns that key; none for an empty value, which holds nothing to keep.
    std::string KeepAside(const std::string& text) {
        if (text.empty())
            return {};
        constexpr int MAX_COPIES = 100;
        for (int copy = 1; copy <= MAX_COPIES; ++copy) {
            const std::string key = unreadableString.Key + (copy == 1 ? "" : "." + std::to_string(copy));
            Prefs::StringPP slot = store ? Prefs::StringPP(key, std::nullopt, *store) : Prefs::StringPP(key);
            const std::optional<Loom::StoredValue> held = slot.Stored();
            if (held && held->text == text)
                return key;
            if (held && !held->text.empty())
                continue;
            slot.Value(std::optional<std::string>(text));
            return key;
        }
        Loom::Log::Error("[Prefs] " + saveString.Key + ": " + std::to_string(MAX_COPIES) +
                         " damaged copies are kept already; this one is not");
        return {};
    }

    // A record cut short (its end lost) keeps its complete part.
    bool ReadCutShort(const std::string& text) {
        const std::optional<std::string> closed = CloseCutShortJson(text);
        if (!closed)
            return false;
        T loaded;
        try {
            ReadJsonText(*closed, loaded, saveString.Key);
        } catch (const std::invalid_argument&) {
            return false;
        }
        save = std::move(loaded);
        Loom::Log::Warning("[Prefs] " + saveString.Key + ": stored record was cut short; its complete part is kept");
        return true;
    }

    Loom::Routine SaveRoutine() {
        isSaveScheduled = true;
        co_await Loom::WaitForSeconds(1.0f);
        Write();
    }
    void Write() {
        saveString.Value(std::optional<std::string>(ToJsonText(save)));
        isSaveScheduled = false;
    }

    Loom::RoutineHandle pending;
    Loom::KeyValueStore* store = nullptr; // none: the shared store of the moment
};

// Starts the delayed write on the shared routine runner; while the application quits there is
// no runner any more, and the record is written at once instead of being lost.
Loom::RoutineHandle StartSaveRoutine(Loom::Routine routine);

template <HasFields T> void JSONSave<T>::Save() {
    if (isSaveScheduled)
        return;
    pending = StartSaveRoutine(SaveRoutine());
    if (!isSaveScheduled) // no runner: the application is quitting
        Write();
}

} // namespace Loomkit::Utils::Structures
