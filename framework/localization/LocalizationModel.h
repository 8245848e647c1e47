#pragma once

#include "engine/base/CallbackList.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/Injector.h"
#include "framework/localization/ILanguageProvider.h"
#include "framework/localization/LocalizationConfig.h"

#include <string>
#include <string_view>

namespace Loomkit::Localization {

// Looks texts up by key in the current language's table. The language is asked of the provider
// on every lookup; a language without a table falls back to English, and a key the language's
// table lacks shows its English text (never an empty text, never the key while English has it).
// Arabic comes back shaped and in display order (ParseForArabic).
class LocalizationModel {
public:
    ILanguageProvider* languageProvider = nullptr;
    LocalizationConfig* config = nullptr;
    void Inject(Context::Injector& inject) { inject(languageProvider)(config); }

    Language CurrentLanguage() const { return languageProvider->GetCurrentLanguage(); }
    static Language DefaultLanguage() { return Language::EN; }
    // Whether the current language reads right to left.
    bool IsRightToLeft() const { return CurrentLanguage() == Language::AR; }

    // The text of `key`, or `key` itself when no table has it.
    std::string GetString(const std::string& key);
    // The text of `key`, or `defaultValue` when the lookup gives back the key itself.
    std::string GetString(const std::string& key, const std::string& defaultValue);

    // Invoked after the language changed (ChangedLanguage), so every text can be looked up again.
    Loom::CallbackList<> OnLanguageChanged;
    // Tells the texts that the current language is another one now.
    void ChangedLanguage() { OnLanguageChanged.Dispatch(); }

    // Arabic shaped for display: letters joined into their presentation forms and each line put
    // in right-to-left display order (digits and Latin words keep their own order), the lines in
    // their order from top to bottom, each followed by a line break.
    static std::string ParseForArabic(std::string_view text);

private:
    std::string fallbackReportedFor;
    bool tablesRequested = false;
};

} // namespace Loomkit::Localization
