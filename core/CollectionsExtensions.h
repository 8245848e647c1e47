#pragma once

#include "engine/base/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Loomkit::Utils::Extensions {

// Deep copies of lists and id-keyed dictionaries. Elements are owned objects
// (std::unique_ptr to an IDeepCloneable, a null element stays null), value types with a
// DeepClone() member, or nested lists of those. C++ containers are never null, so the
// "null gives null" case of pointer-based containers does not arise here.
class CollectionsExtensions {
public:
    template <typename E> static std::vector<E> DeepClone(const std::vector<E>& listToClone) {
        std::vector<E> copy;
        copy.reserve(listToClone.size());
        for (const auto& element : listToClone)
            copy.push_back(CloneElement(element));
        return copy;
    }

    template <typename E>
    static Loom::OrderedMap<std::int32_t, E> DeepClone(const Loom::OrderedMap<std::int32_t, E>& dictionaryToClone) {
        Loom::OrderedMap<std::int32_t, E> copy;
        copy.reserve(dictionaryToClone.size());
        for (const auto& [key, value] : dictionaryToClone)
            copy.Insert(key, CloneElement(value));
        return copy;
    }

private:
    template <typename T> static std::unique_ptr<T> CloneElement(const std::unique_ptr<T>& element) {
        return element ? element->DeepClone() : nullptr;
    }
    template <typename E> static std::vector<E> CloneElement(const std::vector<E>& element) {
        return DeepClone(element);
    }
    template <typename T> static T CloneElement(const T& element) { return element.DeepClone(); }
};

} // namespace Loomkit::Utils::Extensions
