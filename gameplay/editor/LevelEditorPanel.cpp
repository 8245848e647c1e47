#include "gameplay/editor/LevelEditorPanel.h"

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/base/Rect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "framework/ui/LoomButton.h"
#include "gameplay/ColorConfigProvider.h"
#include "gameplay/editor/LevelEditorController.h"
#include "gameplay/views/GameplaySafeArea.h"

#include <exception>
#include <functional>
#include <string>

using Loom::Color;
using Loom::SceneObject;
using Loom::UiBuild::Element;

namespace {

constexpr Color PANEL = Color::FromRGBA8(34, 41, 72);
constexpr Color BUTTON = Color::FromRGBA8(255, 201, 77);
constexpr Color BUTTON_TEXT = Color::FromRGBA8(20, 22, 36);
constexpr Color TEXT = Color::FromRGBA8(245, 243, 238);
constexpr float PANEL_HEIGHT = 290.0f;

// Runs an editor operation; what it refuses (a third teleport, a record too large for the grid, a name
// that is not a file name, a file that cannot be written) goes to the status line and the log.
// The button's action, kept as long as the button lives.
void OnClick(Loomkit::UI::LoomButton& button, std::function<void()> action) {
    button.KeepConnection(button.OnClick.Add(std::move(action)));
}

void Guarded(LevelEditorController& controller, const std::function<void()>& operation) {
    try {
        operation();
    } catch (const std::exception& error) {
        Loom::Log::Error(std::string("[Editor] ") + error.what());
        controller.StatusChanged.Dispatch(error.what());
    }
}

Loom::Text& Caption(SceneObject& parent, const std::string& text, float size, Color color) {
    SceneObject& object = Element("Caption", parent);
    object.RequireComponent<Loom::RectTransform>().Stretch();
    auto& label = object.AddComponent<Loom::Text>(text, Loom::UiFont::DisplayBold, size);
    label.SetAlignment(Loom::Text::HAlign::Center, Loom::Text::VAlign::Middle);
    label.SetBestFit(true, size * 0.5f);
    label.SetColor(color);
    label.raycastTarget = false;
    return label;
}

// A button of the 3-column grid; row 0 is the top row.
Loomkit::UI::LoomButton& GridButton(SceneObject& panel, const std::string& name, const std::string& caption, int row,
                                    int column) {
    SceneObject& button = Element(name, panel);
    auto& rect = button.RequireComponent<Loom::RectTransform>();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({160.0f, 60.0f});
    rect.SetAnchoredPosition({(static_cast<float>(column) - 1.0f) * 172.0f, -110.0f - static_cast<float>(row) * 72.0f});
    auto& image = button.AddComponent<Loom::Image>();
    image.SetRoundedRect(18.0f);
    image.SetColor(BUTTON);
    Caption(button, caption, 26.0f, BUTTON_TEXT);
    button.AddComponent<Loom::CanvasGroup>();
    return button.AddComponent<Loomkit::UI::LoomButton>();
}

} // namespace

void BuildLevelEditorPanel(SceneObject& parent, LevelEditorController& controller) {
    SceneObject& root = SceneObject::Create("EditorPanel", &parent);
    auto& canvas = root.AddComponent<Loom::Canvas>();
    canvas.SetExpand(true);
    canvas.SetFitSafeArea(true);
    root.AddComponent<Loom::GraphicRaycaster>();

    SceneObject& panel = Element("Panel", root);
    auto& panelRect = panel.RequireComponent<Loom::RectTransform>();
    panelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    panelRect.SetPivot({0.5f, 0.0f});
    panelRect.SetSizeDelta({0.0f, PANEL_HEIGHT});
    panel.AddComponent<Loom::Image>().SetColor(PANEL);

    // A level played from the editor lies above the panel.
    SceneObject& boardArea = Element("BoardArea", root);
    Loom::UiBuild::StretchInset(boardArea.RequireComponent<Loom::RectTransform>(), 0.0f, PANEL_HEIGHT, 0.0f, 0.0f);
    auto& probe = boardArea.AddComponent<Loomkit::Api::GameplaySafeArea>();
    Loom::Weak<Loom::RectTransform> area = &boardArea.RequireComponent<Loom::RectTransform>();
    probe.rectangle = [area] {
        if (!area)
            return Loomkit::Api::GameplaySafeArea::ScreenSafeArea();
        const Loom::Rect r = area->GetScreenRect();
        // Screen pixels with the origin at the lower-left corner, as the board reads them.
        return Loomkit::Api::GameplaySafeArea::Inset(
            {r.x, static_cast<float>(Loom::Screen::Height()) - (r.y + r.height), r.width, r.height},
            Loomkit::Api::GameplaySafeArea::Margin());
    };

    SceneObject& brush = Element("EditorBrush", panel);
    auto& brushRect = brush.RequireComponent<Loom::RectTransform>();
    brushRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    brushRect.SetSizeDelta({56.0f, 56.0f});
    brushRect.SetAnchoredPosition({52.0f, -44.0f});
    auto& brushImage = brush.AddComponent<Loom::Image>();
    brushImage.SetRoundedRect(28.0f);
    Loom::Text& brushNumber = Caption(brush, "1", 28.0f, BUTTON_TEXT);

    SceneObject& status = Element("EditorStatus", panel);
    auto& statusRect = status.RequireComponent<Loom::RectTransform>();
    statusRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    statusRect.SetPivot({0.5f, 1.0f});
    statusRect.SetSizeDelta({-120.0f, 64.0f});
    statusRect.SetAnchoredPosition({44.0f, -12.0f});
    auto& statusText = status.AddComponent<Loom::Text>("Click cells to paint; keys 1-5 or the wheel pick the colour",
                                                       Loom::UiFont::Body, 22.0f);
    statusText.SetAlignment(Loom::Text::HAlign::Left, Loom::Text::VAlign::Middle);
    statusText.SetWrap(true);
    statusText.SetBestFit(true, 14.0f);
    statusText.SetColor(TEXT);
    statusText.raycastTarget = false;

    const auto repaintBrush = [&controller, &brushImage, &brushNumber] {
        const ColorConfig* scheme = nullptr;
        if (auto* provider = ColorConfigProvider::GetInstance())
            scheme = &provider->Scheme();
        brushImage.SetColor(scheme != nullptr ? scheme->PathColor(LevelEditorController::value) : Color::White());
        brushNumber.SetText(std::to_string(LevelEditorController::value));
    };
    repaintBrush();
    controller.KeepConnection(controller.WantRepaint.Add(repaintBrush));
    controller.KeepConnection(
        controller.StatusChanged.Add([&statusText](const std::string& message) { statusText.SetText(message); }));

    LevelEditorController* editor = &controller;
    OnClick(GridButton(panel, "EditorGenerate", "Generate", 0, 0), [editor] {
        Guarded(*editor, [editor] { editor->GenerateLevel(); });
    });
    OnClick(GridButton(panel, "EditorLoad", "Load", 0, 1), [editor] {
        Guarded(*editor, [editor] { editor->store ? editor->LoadNextFile() : editor->Load(); });
    });
    OnClick(GridButton(panel, "EditorClear", "Clear", 0, 2), [editor] {
        Guarded(*editor, [editor] { editor->Clear(); });
    });
    OnClick(GridButton(panel, "EditorSave", "Save", 1, 0), [editor] {
        Guarded(*editor, [editor] { editor->Save(!editor->playMode); });
    });
    OnClick(GridButton(panel, "EditorSaveWithHints", "Save hints", 1, 1), [editor] {
        Guarded(*editor, [editor] { editor->SaveWithHints(); });
    });
    Loomkit::UI::LoomButton& play = GridButton(panel, "EditorPlay", "Play", 1, 2);
    Loom::Text* playCaption = play.GameObject().GetComponentInChildren<Loom::Text>();
    OnClick(play, [editor, playCaption] {
        Guarded(*editor, [editor, playCaption] {
            if (editor->playMode)
                editor->Edit();
            else
                editor->Play();
            if (playCaption != nullptr)
                playCaption->SetText(editor->playMode ? "Edit" : "Play");
        });
    });
}
