/*
 * Builds the editor's canvas: a strip at the bottom with brush, status line and six buttons, and
 * an empty rectangle above it that tells a played level where its board may go. A click runs
 * through OnClick and Guarded into the controller. The controller answers through WantRepaint,
 * which refreshes the brush, and StatusChanged, which replaces the status text. The callbacks hold
 * plain references and pointers to the controller and the widgets, so both sides must stay alive
 * as long as the connections do.
 */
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
#include "framework/ui/Kit.h"
#include "framework/ui/LoomButton.h"
#include "gameplay/ColorConfigProvider.h"
#include "gameplay/editor/LevelEditorController.h"
#include "gameplay/views/GameplaySafeArea.h"

#include <exception>
#include <functional>
#include <string>

using Loom::SceneObject;
namespace Kit = Loomkit::UI::Kit;

namespace {

constexpr float PANEL_HEIGHT = 290.0f;
constexpr Loom::Vector2 BUTTON_SIZE{160.0f, 60.0f};
constexpr float BUTTON_PITCH_X = 172.0f;
constexpr float BUTTON_PITCH_Y = 72.0f;
constexpr float FIRST_ROW_Y = -110.0f;

// The button's action, kept as long as the button lives.
void OnClick(Loomkit::UI::LoomButton& button, std::function<void()> action) {
    button.KeepConnection(button.OnClick.Add(std::move(action)));
}

// Runs an editor operation; what it refuses (a third teleport, a record too large for the grid, a name
// that is not a file name, a file that cannot be written) goes to the status line and the log.
void Guarded(LevelEditorController& controller, const std::function<void()>& operation) {
    // Stops only exceptions derived from std::exception; anything else leaves the click handler.
    try {
        operation();
    } catch (const std::exception& error) {
        Loom::Log::Error(std::string("[Editor] ") + error.what());
        controller.StatusChanged.Dispatch(error.what());
    }
}

// A button of the 3-column grid; row 0 is the top row.
Loomkit::UI::LoomButton& GridButton(SceneObject& panel, const std::string& name, const std::string& caption, int row,
                                    int column) {
    // Column 1 is centred, so columns 0 to 2 sit at x = -172, 0 and 172. Row 1 sits at y = -110 -
    // 72 = -182, which leaves a gap of 12 between buttons 60 high.
    SceneObject& button = Kit::Button(
        panel, name, caption, {"accent", "darkText", "editorButton", "editorButton"}, Kit::TOP, BUTTON_SIZE,
        {(static_cast<float>(column) - 1.0f) * BUTTON_PITCH_X, FIRST_ROW_Y - static_cast<float>(row) * BUTTON_PITCH_Y});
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

    SceneObject& panel = Kit::Child(root, "Panel", Kit::BOTTOM, {0.0f, PANEL_HEIGHT});
    auto& panelRect = Kit::RectOf(panel);
    // Anchoring to both lower corners stretches the panel over its parent's width, so in the size
    // delta below 0 means no extra width and only the height is fixed.
    panelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    panelRect.SetSizeDelta({0.0f, PANEL_HEIGHT});
    Kit::Panel(panel, "panel");

    // A level played from the editor lies above the panel.
    SceneObject& boardArea = Kit::Inset(root, "BoardArea", 0.0f, PANEL_HEIGHT, 0.0f, 0.0f);
    auto& probe = boardArea.AddComponent<Loomkit::Api::GameplaySafeArea>();
    // The probe keeps its function beyond this call, so it holds the rectangle weakly and falls
    // back to the screen's safe area once the rectangle is gone.
    Loom::Weak<Loom::RectTransform> area = &Kit::RectOf(boardArea);
    probe.rectangle = [area] {
        if (!area)
            return Loomkit::Api::GameplaySafeArea::ScreenSafeArea();
        // r.y counts down from the top of the screen, so the lower edge has to be flipped: on a
        // screen 1920 high, a rectangle with y 0 and height 1600 gets y = 1920 - 1600 = 320.
        const Loom::Rect r = area->GetScreenRect();
        // Screen pixels with the origin at the lower-left corner, as the board reads them.
        return Loomkit::Api::GameplaySafeArea::Inset(
            {r.x, static_cast<float>(Loom::Screen::Height()) - (r.y + r.height), r.width, r.height},
            Loomkit::Api::GameplaySafeArea::Margin());
    };

    SceneObject& brush = Kit::Child(panel, "EditorBrush", Kit::TOP_LEFT, {56.0f, 56.0f}, {24.0f, -16.0f});
    Loom::Image& brushImage = Kit::Decoration(brush, "text", "editorBrush");
    Loom::Text& brushNumber = Kit::Label(Kit::Stretched(brush, "Caption"), "1", "editorButton", "darkText");

    // The bottom inset of 290 - 76 = 214 keeps the status line in the panel's top 76 units, above
    // the first button row.
    SceneObject& status = Kit::Inset(panel, "EditorStatus", 100.0f, PANEL_HEIGHT - 76.0f, 24.0f, 12.0f);
    Loom::Text& statusText =
        Kit::Label(status, "Click cells to paint; keys 1-5 or the wheel pick the colour", "editorStatus", "text");

    // The brush value is static in the controller, so it is read afresh on each repaint. With no
    // colour scheme provider the brush falls back to the plain text colour.
    const auto repaintBrush = [&controller, &brushImage, &brushNumber] {
        const ColorConfig* scheme = nullptr;
        if (auto* provider = ColorConfigProvider::GetInstance())
            scheme = &provider->Scheme();
        brushImage.SetColor(scheme != nullptr ? scheme->PathColor(LevelEditorController::value) : Kit::ColorOf("text"));
        brushNumber.SetText(std::to_string(LevelEditorController::value));
    };
    // The connection below reacts only to later repaints, so the first colour and number are set
    // here.
    repaintBrush();
    controller.KeepConnection(controller.WantRepaint.Add(repaintBrush));
    controller.KeepConnection(
        controller.StatusChanged.Add([&statusText](const std::string& message) { statusText.SetText(message); }));

    LevelEditorController* editor = &controller;
    OnClick(GridButton(panel, "EditorGenerate", "Generate", 0, 0),
            [editor] { Guarded(*editor, [editor] { editor->GenerateLevel(); }); });
    // The store is tested at click time; it is filled only when the scene was given a level
    // folder.
    OnClick(GridButton(panel, "EditorLoad", "Load", 0, 1),
            [editor] { Guarded(*editor, [editor] { editor->store ? editor->LoadNextFile() : editor->Load(); }); });
    OnClick(GridButton(panel, "EditorClear", "Clear", 0, 2),
            [editor] { Guarded(*editor, [editor] { editor->Clear(); }); });
    OnClick(GridButton(panel, "EditorSave", "Save", 1, 0),
            [editor] { Guarded(*editor, [editor] { editor->Save(!editor->playMode); }); });
    OnClick(GridButton(panel, "EditorSaveWithHints", "Save hints", 1, 1),
            [editor] { Guarded(*editor, [editor] { editor->SaveWithHints(); }); });
    Loomkit::UI::LoomButton& play = GridButton(panel, "EditorPlay", "Play", 1, 2);
    Loom::Text* playCaption = play.GameObject().GetComponentInChildren<Loom::Text>();
    OnClick(play, [editor, playCaption] {
        Guarded(*editor, [editor, playCaption] {
            if (editor->playMode)
                editor->Edit();
            else
                editor->Play();
            // Reads playMode again after the switch, so the caption names the next action. If Play
            // or Edit throws, Guarded skips this step and the old caption stays.
            if (playCaption != nullptr)
                playCaption->SetText(editor->playMode ? "Edit" : "Play");
        });
    });
}
