#pragma once

#include "engine/scene/Component.h"

#include <regex>
#include <string_view>

namespace Loom {
class Text;
}

namespace Loomkit::Utils::UI {

// Spreads the characters of the text on its object `spacing` canvas units apart (negative values
// tighten) while enabled. With `useRichText`, markup tags matching SupportedTagRegexPattersn count as
// no character, so no space opens around them.
class LetterSpacing : public Loom::Component {
public:
    static constexpr std::string_view SupportedTagRegexPattersn =
        "<b>|</b>|<i>|</i>|<size=.*?>|</size>|<color=.*?>|</color>|<material=.*?>|</material>";

    bool useRichText = false;
    float m_spacing = 0.0f;

    float spacing() const { return m_spacing; }
    void SetSpacing(float value);

    // The tag pattern, compiled once.
    static const std::regex& TagPattern();

protected:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void OnDisable() override;

private:
    void Apply();
    Loom::Text* text = nullptr;
};

} // namespace Loomkit::Utils::UI
