#pragma once

#include "framework/localization/Language.h"

namespace Loomkit::Localization {

// Where the current language comes from; asked on every lookup.
class ILanguageProvider {
public:
    virtual ~ILanguageProvider() = default;
    virtual Language GetCurrentLanguage() = 0;
};

// Always English.
class NullLanguageProvider final : public ILanguageProvider {
public:
    Language GetCurrentLanguage() override { return Language::EN; }
};

} // namespace Loomkit::Localization
