#pragma once

#include "engine/base/CallbackList.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomView.h"
#include "framework/localization/LocalizationModel.h"

#include <string>

namespace Loom {
class Text;
}

namespace Loomkit::Localization {

// Localizes the text element of its object: whatever text is put into the element is taken as
// a key and replaced by its translation in the same frame's late update (a text that is no key
// stays as it is, after one warning). With `useKey` the element always shows the translation of
// `key`, whatever is written into it. It looks up only when the element's text changed, and again
// when the language changes.
class TextLocalization : public Context::LoomView {
public:
    bool useKey = false;
    std::string key;

    LocalizationModel* localizationModel = nullptr;
    void Inject(Context::Injector& inject) override { inject(localizationModel); }
    void PostConstruct() override;

    // The element's text (null before the object has one).
    Loom::Text* textField = nullptr;
    // The text this component last wrote.
    std::string lastHandledText;

    const std::string& Text() const;
    void Text(std::string value);

    // Once a frame: translates a changed text.
    void Refresh();

protected:
    void ViewAwake() override;
    void LateUpdate() override { Refresh(); }

private:
    // The key last translated, looked up again after a change of language.
    std::string sourceKey;
    Loom::Connection languageChanged;
};

} // namespace Loomkit::Localization
