#include "framework/localization/TextLocalization.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace Loomkit::Localization {

void TextLocalization::ViewAwake() {
    textField = GetComponent<Loom::Text>();
}

void TextLocalization::PostConstruct() {
    languageChanged = localizationModel->OnLanguageChanged.Add([this] {
        // The next refresh translates the key again, in the new language.
        lastHandledText.clear();
        if (textField != nullptr && !sourceKey.empty())
            textField->SetText(sourceKey);
    });
}

const std::string& TextLocalization::Text() const {
    static const std::string none;
    return textField != nullptr ? textField->GetText() : none;
}

void TextLocalization::Text(std::string value) {
    if (textField != nullptr)
        textField->SetText(std::move(value));
}

void TextLocalization::Refresh() {
    if (textField == nullptr)
        return;
    const std::string& current = textField->GetText();
    if (current == lastHandledText && !current.empty())
        return;
    if (localizationModel == nullptr)
        return;
    sourceKey = useKey ? key : current;
    if (sourceKey.empty()) {
        lastHandledText = current;
        return;
    }
    textField->SetText(localizationModel->GetString(sourceKey, current));
    lastHandledText = textField->GetText();
}

} // namespace Loomkit::Localization
