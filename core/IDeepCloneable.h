#pragma once

#include <memory>

namespace Loomkit::Utils::Extensions {

// Something that can make a fully independent copy of itself.
template <typename T> class IDeepCloneable {
public:
    virtual ~IDeepCloneable() = default;
    virtual std::unique_ptr<T> DeepClone() const = 0;
};

} // namespace Loomkit::Utils::Extensions
