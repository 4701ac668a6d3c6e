/*
 * Builds the replay screen by cloning parts the menu already has: the level list becomes the
 * screen, its row template becomes the rows, and the quit button becomes the opening button when
 * the menu's column holds none. Build does this in one pass and ends by adding the screen to the
 * menu's canvases. The rows come from Replays::List at that moment, so a replay saved later is not
 * among them. Pressing a playable row hands its path to Replays::RequestPlay.
 */
#include "shell/ReplaysMenu.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "shell/LevelButton.h"
#include "shell/MainMenu.h"
#include "shell/MenuScreens.h"
#include "shell/Replays.h"

#include <vector>

namespace Orvane {

using namespace MenuScreens;

ENGINE_REGISTER_COMPONENT(ReplaysMenu);

namespace {

constexpr float RowGap = 24;
constexpr std::size_t MaxRows = 50;
constexpr float MessageScale = 0.4f; // of the heading's text and height

} // namespace

// The date needs 16 characters for both cuts: five from position 5 and five from position 11,
// leaving out the T between them. A shorter one, such as the empty string of a header without a
// date, is shown as it is.
std::string ReplaysMenu::RowText(const std::string& level, const std::string& ship, int score,
                                 const std::string& date) {
    // "2026-12-24T09:52:44Z" is shown as "12-24 09:52", so that a row fits a phone's width.
    std::string when = date.size() >= 16 ? date.substr(5, 5) + " " + date.substr(11, 5) : date;
    return level + " \u00b7 " + ship + " \u00b7 " + std::to_string(score) + " \u00b7 " + when;
}

bool ReplaysMenu::Build(MainMenu& menu) {
    // Both entries are checked before anything is cloned, so a false return leaves the menu
    // without a half-made screen.
    const CanvasByButton* levels = EntryNamed(menu, "Levels");
    const CanvasByButton* quit = EntryNamed(menu, "Quit");
    // A menu without a level list (a test's, a tool's) has no replay list either.
    if (!levels || !levels->Canvas || !quit || !quit->ActivatingButton) return false;
    mainMenu = &menu;
    Engine::GameObject* screen = Clone(levels->Canvas->gameObject(), "Replays");
    bool unplayable = false;
    Engine::Transform* content = screen->transform.Find("Scroll/Content");
    Engine::Transform* rowModel = screen->transform.Find("Scroll/Content/Level Template");
    if (Engine::Transform* heading = screen->transform.Find("Heading"))
        if (auto* text = heading->gameObject().GetComponent<Engine::Text>()) text->SetText("Replays");
    if (Engine::Transform* back = screen->transform.Find("Back"))
        backButton = back->gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* back = backButton.Get()) {
        Engine::Ref<ReplaysMenu> self(this);
        back->AddListener([self] {
            if (ReplaysMenu* m = self.Get()) m->OpenMainMenu();
        });
    }

    // The main screen's button: the one the menu's column holds, or, for a menu without one, a copy of
    // its last button placed under it a little smaller, so the column still fits.
    Engine::GameObject& quitObject = quit->ActivatingButton->gameObject();
    Engine::Transform* column = quitObject.transform.parent();
    Engine::Transform* kept = column ? column->Find("Replays") : nullptr;
    Engine::GameObject* open = kept ? &kept->gameObject() : Clone(quitObject, "Replays");
    if (!kept) {
        SetLabel(open, "Replays");
        if (auto* rect = open->GetComponent<Engine::UIRect>()) {
            const auto* model = quitObject.GetComponent<Engine::UIRect>();
            Engine::Vector2 size = model->sizeDelta();
            Engine::Vector2 smaller{size.x * 0.8f, size.y * 0.72f};
            rect->SetSizeDelta(smaller);
            Engine::Vector2 at = model->anchoredPosition();
            // For a model 100 high the copy is 72 high and its position drops by 50 + 36 + 20 =
            // 106, which leaves a gap of 20 between the two when both have centred pivots.
            rect->SetAnchoredPosition({at.x, at.y - size.y * 0.5f - smaller.y * 0.5f - 20.0f});
        }
    }

    Engine::Button* first = nullptr;
    rows = 0;
    if (rowModel && content) {
        Engine::GameObject& model = rowModel->gameObject();
        if (auto* levelButton = model.GetComponent<LevelButton>()) Engine::GameObject::Destroy(levelButton);
        const auto* modelRect = model.GetComponent<Engine::UIRect>();
        // The distance from one row's top to the next, 24 + 140 = 164 where the model has no rect.
        const float step = RowGap + (modelRect ? modelRect->sizeDelta().y : 140.0f);
        std::vector<Replays::Entry> entries = Replays::List();
        if (entries.size() > MaxRows) entries.resize(MaxRows);
        // An empty list still gets one row, which carries the message, cannot be pressed and is
        // not counted in rows.
        const std::size_t shown = entries.empty() ? 1 : entries.size();
        for (std::size_t i = 0; i < shown; ++i) {
            Engine::GameObject* row = Clone(model, "Replay " + std::to_string(i + 1));
            if (auto* levelButton = row->GetComponent<LevelButton>())
                Engine::GameObject::Destroy(levelButton);
            if (auto* rect = row->GetComponent<Engine::UIRect>()) {
                // Both offsets move by the same amount, so the row keeps its height; with a step
                // of 164 the third row sits 328 lower than the first.
                rect->offsetMin.y -= step * static_cast<float>(i);
                rect->offsetMax.y -= step * static_cast<float>(i);
            }
            auto* button = row->GetComponent<Engine::Button>();
            if (entries.empty()) {
                SetLabel(row, "No replays saved yet");
                if (button) button->SetInteractable(false);
                continue;
            }
            const Replays::Entry& e = entries[i];
            SetLabel(row, RowText(e.level, e.ship, e.score, e.date));
            if (!e.playable) unplayable = true;
            // Wider than a level's row, nearly the list's width, in a smaller text: a long level name, an
            // eight-digit score and the date fit, still readable on the smallest window.
            if (auto* rect = row->GetComponent<Engine::UIRect>()) {
                Engine::Transform* scroll = screen->transform.Find("Scroll");
                const auto* list = scroll ? scroll->gameObject().GetComponent<Engine::UIRect>() : nullptr;
                // The row is widened but not narrowed: a list 900 wide gives 900 - 48 = 852, which
                // is used only if the row is smaller than that. Without a list rect the width
                // stays as it is.
                const float width = list ? list->sizeDelta().x - 2 * RowGap : rect->sizeDelta().x;
                if (width > rect->sizeDelta().x) rect->SetSizeDelta({width, rect->sizeDelta().y});
            }
            if (auto* text = row->GetComponentInChildren<Engine::Text>(true)) text->fontSize *= 0.68f;
            if (button) {
                // One of another game version or content would be refused: shown, greyed, not pressed.
                button->SetInteractable(e.playable);
                // The path is captured by value because entries ends with this block while the
                // listener lives on.
                if (e.playable) button->AddListener([path = e.path] { Replays::RequestPlay(path); });
                if (!first && e.playable) first = button;
            }
            ++rows;
        }
        // The height must cover all the rows for the last one to be within the content: three rows
        // with a step of 164 give 492 + 48 = 540.
        if (auto* contentRect = content->gameObject().GetComponent<Engine::UIRect>())
            contentRect->SetHeight(step * static_cast<float>(shown) + RowGap * 2);
        // The first row is not shifted and lies where the model does, so the model is hidden once
        // the copies have been made.
        model.SetActive(false);
    }
    // Under the heading, why some rows are greyed.
    if (Engine::Transform* heading = screen->transform.Find("Heading"); heading && unplayable)
        AddMessageLine(heading->gameObject(), MessageScale, "Greyed: from another version of the game");
    Engine::Button* openButton = open->GetComponent<Engine::Button>();
    CanvasByButton entry;
    entry.CanvasName = "Replays";
    entry.Canvas = screen->GetComponent<Engine::UIRect>();
    entry.ActivatingButton = openButton;
    // With no playable replay the selection starts on the back button, so that it does not land on
    // a greyed row.
    if (first)
        entry.FirstSelectedButton = first;
    else
        entry.FirstSelectedButton = backButton.Get();
    menu.Canvases().push_back(std::move(entry));
    return true;
}

Engine::Button* ReplaysMenu::CancelButton() const {
    return backButton.Get();
}

} // namespace Orvane
