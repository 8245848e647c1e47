/*
 * Holds the spacing and pushes it to the text while the component is enabled; disabling sets the
 * text back to zero.
 */
#include "framework/ui/LetterSpacing.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace Loomkit::Utils::UI {

const std::regex& LetterSpacing::TagPattern() {
    // Static, so the pointer that Apply passes to the text stays valid.
    static const std::regex pattern{std::string(SupportedTagRegexPattersn)};
    return pattern;
}

void LetterSpacing::Awake() {
    text = &GameObject().RequireComponent<Loom::Text>();
}

void LetterSpacing::SetSpacing(float value) {
    m_spacing = value;
    // While disabled the value is only stored; OnEnable applies it.
    if (IsActiveAndEnabled())
        Apply();
}

void LetterSpacing::Apply() {
    text->SetLetterSpacing(m_spacing, useRichText ? &TagPattern() : nullptr);
}

void LetterSpacing::OnDisable() {
    text->SetLetterSpacing(0.0f);
}

} // namespace Loomkit::Utils::UI
