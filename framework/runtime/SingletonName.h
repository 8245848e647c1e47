/*
 * Gives a type's name in full or short form; Singleton names the objects it creates with the full
 * one and uses the short one in error texts.
 */
#pragma once

#include "framework/context/TypeName.h"

#include <string>

namespace Loomkit::Runtime {

// "Loomkit::Runtime::RoutineManager" -> "RoutineManager" (template arguments kept whole).
std::string ShortTypeName(const std::string& fullName);

template <typename T> std::string FullClassName() {
    return Loomkit::Context::TypeName<T>();
}
template <typename T> std::string ClassName() {
    return ShortTypeName(FullClassName<T>());
}

} // namespace Loomkit::Runtime
