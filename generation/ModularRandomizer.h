#pragma once

#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Loomkit::Utils::Math {

// Picks items at random with weights that shift as items are picked: every pick moves some
// probability from the picked entry to the others in proportion to their priorities, and an
// entry that has used up its picks leaves the pool. Muted entries are skipped without losing
// their state. All draws come from the shared random source, one float per pick, so a seeded
// run is reproducible.
template <typename T> class ModularRandomizer {
public:
    // One entry of the pool.
    class RandomableObject {
    public:
        T item;
        float priority = 0.0f;
        bool muted = false;
        bool countless = false;

        RandomableObject(T item, std::int32_t maximumCount, bool countless, float priority, float probabilityDrop,
                         bool muted)
            : item(item), priority(priority), muted(muted), countless(countless), mCount(maximumCount) {
            // The count is stored before the countless flag takes effect, so a countless entry keeps it.
            if (maximumCount <= 0)
                throw std::invalid_argument("Maximum count cannot be <= 0!");
            ProbabilityDrop(probabilityDrop);
        }

        // Picks left; writes are ignored for a countless entry.
        std::int32_t count() const { return mCount; }
        void count(std::int32_t value) {
            if (!countless)
                mCount = value;
        }
        float ProbabilityDrop() const { return probabilityDrop; }
        void ProbabilityDrop(float value) { probabilityDrop = Clamp01(value); }
        float Probability() const { return probability; }
        void Probability(float value) { probability = Clamp01(value); }

    private:
        static float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

        std::int32_t mCount = 0;
        float probabilityDrop = 0.0f;
        float probability = 0.0f;
    };

    std::vector<RandomableObject> randomableObjects;
    float prioritySum = 0.0f;
    bool isInitialized = false;
    std::int32_t peekedStored = -1;

    // Ignored when maximumCount <= 0 or priority <= 0.
    void Add(T item, std::int32_t maximumCount, float priority, float probabilityDrop, bool countless = false,
             bool muted = false) {
        if (maximumCount <= 0 || priority <= 0.0f)
            return;
        isInitialized = false;
        prioritySum += priority;
        randomableObjects.emplace_back(item, maximumCount, countless, priority, probabilityDrop, muted);
    }

    void Remove(T item, bool removeAllInstances = false) {
        for (auto it = randomableObjects.begin(); it != randomableObjects.end();) {
            if (it->item == item) {
                prioritySum -= it->priority;
                isInitialized = false;
                it = randomableObjects.erase(it);
                if (!removeAllInstances)
                    return;
            } else {
                ++it;
            }
        }
    }

    void Mute(T item) { SetMuted(item, true); }
    void Unmute(T item) { SetMuted(item, false); }

    // Back to a new randomizer's state; keeps the pool's storage for reuse.
    void Clear() {
        randomableObjects.clear();
        prioritySum = 0.0f;
        isInitialized = false;
        peekedStored = -1;
    }

    bool IsEmpty() const { return randomableObjects.empty(); }

    void Initialize() {
        for (auto& entry : randomableObjects)
            entry.Probability(entry.priority / prioritySum);
        isInitialized = true;
    }

    bool CanRandomize() const {
        return std::any_of(randomableObjects.begin(), randomableObjects.end(),
                           [](const RandomableObject& entry) { return !entry.muted; });
    }

    bool CanBeRandomized(T item) const {
        return std::any_of(randomableObjects.begin(), randomableObjects.end(), [&](const RandomableObject& entry) {
            return entry.item == item && entry.count() > 0 && !entry.muted;
        });
    }

    // Chooses an entry without consuming it; AcceptPreviouslyPeeked applies the pick.
    T PeekRandom() {
        if (!isInitialized)
            throw std::logic_error("Cannot get random item before initializing the randomizer!");
        float total = 0.0f;
        for (const auto& entry : randomableObjects)
            if (!entry.muted)
                total += entry.Probability();
        const float r = Loom::Random::Range(0.0f, total);
        float running = 0.0f;
        for (std::size_t i = 0; i < randomableObjects.size(); ++i) {
            const auto& entry = randomableObjects[i];
            if (entry.muted)
                continue;
            running += entry.Probability();
            if (r <= running) {
                peekedStored = static_cast<std::int32_t>(i);
                return entry.item;
            }
        }
        // Float rounding can leave r just above the running sum: the last entry takes it.
        if (running == 0.0f)
            return T{};
        peekedStored = static_cast<std::int32_t>(randomableObjects.size()) - 1;
        return randomableObjects.back().item;
    }

    void AcceptPreviouslyPeeked() {
        AdjustList(peekedStored);
        peekedStored = -1;
    }

    T GetRandom() {
        if (!CanRandomize()) {
            Loom::Log::Error("Randomization not possible!");
            return T{};
        }
        const T item = PeekRandom();
        AdjustList(peekedStored);
        peekedStored = -1;
        return item;
    }

    // Applies one pick of the entry at chosenIndex to the pool.
    void AdjustList(std::int32_t chosenIndex) {
        if (chosenIndex < 0 || static_cast<std::size_t>(chosenIndex) >= randomableObjects.size())
            throw std::out_of_range("ModularRandomizer::AdjustList: no entry at index " + std::to_string(chosenIndex));
        const auto chosen = static_cast<std::size_t>(chosenIndex);
        RandomableObject& e = randomableObjects[chosen];
        const float sum = prioritySum;
        const float priority = e.priority;
        const std::int32_t before = e.count();
        e.count(before - 1);
        float handedOut;
        if (before - 1 == 0) {
            handedOut = e.Probability();
        } else if (e.Probability() <= e.ProbabilityDrop()) {
            handedOut = e.Probability();
            e.count(0);
        } else {
            handedOut = e.ProbabilityDrop();
            e.Probability(e.Probability() - e.ProbabilityDrop());
        }
        const float rest = sum - priority;
        for (std::size_t i = 0; i < randomableObjects.size(); ++i) {
            if (i == chosen)
                continue;
            RandomableObject& other = randomableObjects[i];
            other.Probability(other.Probability() + handedOut * (other.priority / rest));
        }
        if (e.count() == 0) {
            prioritySum = sum - priority;
            randomableObjects.erase(randomableObjects.begin() + static_cast<std::ptrdiff_t>(chosen));
        }
    }

private:
    void SetMuted(T item, bool muted) {
        for (auto& entry : randomableObjects)
            if (entry.item == item)
                entry.muted = muted;
    }
};

} // namespace Loomkit::Utils::Math
