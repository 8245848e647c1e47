#include "framework/context/InjectionBinder.h"

namespace Loomkit::Context {

InjectionBinder::~InjectionBinder() {
    bindings.clear();
    while (!owned.empty())
        owned.pop_back();
}

void InjectionBinder::BindValue(std::type_index type, void* object, std::string typeName) {
    if (!object)
        throw std::invalid_argument("InjectionBinder::BindValue: null object for " + typeName);
    bindings.insert_or_assign(type, Binding{object, nullptr, std::move(typeName)});
}

void* InjectionBinder::Resolve(std::type_index type) {
    auto found = bindings.find(type);
    if (found == bindings.end())
        return nullptr;
    if (found->second.instance)
        return found->second.instance;
    // Creating may add bindings and move entries, so nothing of `found` is used afterwards.
    return found->second.create(*this, type);
}

} // namespace Loomkit::Context
