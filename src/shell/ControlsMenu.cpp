/*
 * Builds a key-binding page at run time by cloning the level list screen, and lets the player
 * rebind controls on it. Choosing a row starts a capture; Update then waits for the first key or
 * pad button and passes it to Bind, which changes a copy of the bindings and installs and saves it
 * only if it is accepted. Rows and message line are refreshed from the input system's current
 * bindings. The frame number in captureFrame separates the press that chooses a row from the press
 * that is bound, and UI navigation is held off in between. Build must succeed before the page can
 * be used.
 */
#include "shell/ControlsMenu.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "shell/GameManager.h"
#include "shell/LevelButton.h"
#include "shell/MainMenu.h"
#include "shell/MenuScreens.h"

namespace Orvane {

using namespace MenuScreens;

ENGINE_REGISTER_COMPONENT(ControlsMenu);

namespace {

constexpr float RowHeight = 110;
// Also the margin above the first row and at each side of the list, so rows repeat every 110 + 14
// = 124 units.
constexpr float RowGap = 14;
// Of the level rows' text: both lines readable on the smallest window a player may have.
constexpr float NameFontScale = 0.66f;
constexpr float BindingsFontScale = 0.66f;
constexpr float MessageScale = 0.4f; // of the heading's text and height
// The longest bindings line (in characters) drawn at the full size: both shoulder buttons and a long key
// name; a longer one is drawn smaller in proportion, so it stays within its row.
constexpr std::size_t RowCharacters = 40;
constexpr std::size_t MessageCharacters = 46; // the message line's, in the same way

// Characters, not bytes: the separators are two bytes each.
std::size_t Characters(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xc0) != 0x80;
    return n;
}

std::string Join(const std::string& a, const std::string& b) {
    // Two empty names give "none", so neither side of the separator is left blank; a single name
    // stands without a comma.
    if (a.empty()) return b.empty() ? "none" : b;
    return b.empty() ? a : a + ", " + b;
}

} // namespace

std::string ControlsMenu::BindingsText(Engine::Control control, const Engine::ControlBindings& bindings) {
    const Engine::ControlBinding& b = bindings[control];
    auto pad = [](std::int8_t p) {
        return p < 0 ? std::string()
                     : std::string(Engine::ControlBindings::PadName(static_cast<Engine::GamepadButton>(p)));
    };
    return Join(Engine::ControlBindings::KeyName(b.keys[0]), Engine::ControlBindings::KeyName(b.keys[1])) +
           " \u00b7 " + Join(pad(b.pad[0]), pad(b.pad[1]));
}

std::string ControlsMenu::RowText(Engine::Control control, const Engine::ControlBindings& bindings) {
    return std::string(Engine::ControlBindings::Label(control)) + " \u00b7 " +
           BindingsText(control, bindings);
}

bool ControlsMenu::Build(MainMenu& menu) {
    const CanvasByButton* settings = EntryNamed(menu, "Settings");
    const CanvasByButton* levels = EntryNamed(menu, "Levels");
    // Everything taken from the other screens is checked before anything is cloned, so a false
    // return leaves the menu unchanged.
    if (!settings || !settings->Canvas || !levels || !levels->Canvas) return false;
    Engine::GameObject& settingsScreen = settings->Canvas->gameObject();
    Engine::GameObject* settingsBack = Child(settingsScreen, "Back");
    Engine::GameObject* rowModel = Child(levels->Canvas->gameObject(), "Scroll/Content/Level Template");
    if (!settingsBack || !rowModel) return false;
    mainMenu = &menu;

    Engine::GameObject* page = Clone(levels->Canvas->gameObject(), "Controls");
    screen = page;
    SetLabel(Child(*page, "Heading"), "Controls");
    // The level list's own rows came along with it; only the template is kept, as the model of a row.
    Engine::GameObject* content = Child(*page, "Scroll/Content");
    // The same path was found on the level screen above, which is why the clone's result is used
    // without a check.
    Engine::GameObject* model = Child(*page, "Scroll/Content/Level Template");
    for (const auto& child : content->Children())
        if (child.get() != model) Engine::GameObject::Destroy(child.get());
    if (auto* lb = model->GetComponent<LevelButton>()) Engine::GameObject::Destroy(lb);

    // The listeners hold this reference instead of a raw pointer and do nothing once the component
    // is gone, since the buttons belong to other objects.
    Engine::Ref<ControlsMenu> self(this);
    for (int i = 0; i < Engine::ControlCount; ++i) {
        auto control = static_cast<Engine::Control>(i);
        Engine::GameObject* row = Clone(*model, std::string(Engine::ControlBindings::Id(control)));
        // Asked for on each row as well as on the model, so a row loses its LevelButton even if
        // the model's was still present when the row was cloned.
        if (auto* lb = row->GetComponent<LevelButton>()) Engine::GameObject::Destroy(lb);
        if (auto* rect = row->GetComponent<Engine::UIRect>()) {
            // Nearly the list's width: the longest names a pad has fit on the bindings' line.
            const auto* scroll = Child(*screen, "Scroll")->GetComponent<Engine::UIRect>();
            const float width = std::max(rect->sizeDelta().x, scroll->sizeDelta().x - 2 * RowGap);
            rect->SetSizeDelta({width, RowHeight});
            // Rows are stacked downwards: row 0 sits at -14, row 1 at -138, row 2 at -262.
            rect->SetAnchoredPosition(
                {rect->anchoredPosition().x, -RowGap - (RowHeight + RowGap) * static_cast<float>(i)});
        }
        // Two lines: the control's name over its keys and pad buttons.
        Engine::GameObject* name = Child(*row, "Label");
        // Copied before the loop below scales the fonts, so each line is scaled exactly once.
        Engine::GameObject* keys = name ? Engine::Instantiate(*name, row) : nullptr;
        if (keys) keys->SetName("Bindings");
        for (Engine::GameObject* line : {name, keys}) {
            if (!line) continue;
            auto* rect = line->GetComponent<Engine::UIRect>();
            if (!rect) rect = line->AddComponent<Engine::UIRect>();
            const bool top = line == name;
            rect->anchorMin = {0, top ? 0.5f : 0.0f};
            rect->anchorMax = {1, top ? 1.0f : 0.5f};
            rect->pivot = {0.5f, 0.5f};
            rect->offsetMin = {0, top ? 2.0f : 8.0f}; // a gap between the lines, and a margin at each edge
            rect->offsetMax = {0, top ? -6.0f : -2.0f};
            if (auto* text = line->GetComponent<Engine::Text>())
                text->fontSize *= top ? NameFontScale : BindingsFontScale;
        }
        if (name) SetLabel(name, std::string(Engine::ControlBindings::Label(control)));
        auto* text = keys ? keys->GetComponent<Engine::Text>() : nullptr;
        if (text) text->color = Engine::UI::Theme::TextSecondary;
        rowTexts[static_cast<std::size_t>(i)] = text;
        // The full size, already scaled for the row. Refresh shrinks from this value, so repeated
        // refreshes do not make the text smaller and smaller.
        rowFontSizes[static_cast<std::size_t>(i)] = text ? text->fontSize : 0.0f;
        if (auto* button = row->GetComponent<Engine::Button>()) {
            button->SetInteractable(true);
            button->AddListener([self, control] {
                if (ControlsMenu* m = self.Get()) m->BeginCapture(control);
            });
        }
    }
    // The model stays in the list as a hidden child, so it takes no visible place among the rows.
    model->SetActive(false);
    // Ten controls, for example, would need 124 * 10 + 28 = 1268 units. Without this the scroll
    // area would keep the height set for the level list.
    if (auto* rect = content->GetComponent<Engine::UIRect>())
        rect->SetHeight((RowHeight + RowGap) * Engine::ControlCount + RowGap * 2);

    // The message line, under the heading.
    if (Engine::GameObject* heading = Child(*page, "Heading")) {
        message = AddMessageLine(*heading, MessageScale, "Press a row, then the new key or pad button");
        // Read once the line has its scaled size, as the base from which Say works out the size of
        // each message.
        if (Engine::Text* t = message.Get()) messageFontSize = t->fontSize;
    }

    Engine::GameObject* back = Child(*page, "Back");
    backButton = back ? back->GetComponent<Engine::Button>() : nullptr;
    if (Engine::Button* b = backButton.Get())
        b->AddListener([self] {
            if (ControlsMenu* m = self.Get()) m->OpenMainMenu();
        });
    if (back) {
        Engine::GameObject* reset = Clone(*back, "Reset");
        SetLabel(reset, "Reset to defaults");
        auto* rect = reset->GetComponent<Engine::UIRect>();
        // Raised by its own height plus a gap of 24: a button 60 high moves up by 84 and clears
        // the back button.
        rect->SetAnchoredPosition(rect->anchoredPosition() + Engine::Vector2{0, rect->sizeDelta().y + 24});
        reset->GetComponent<Engine::Button>()->AddListener([self] {
            if (ControlsMenu* m = self.Get()) m->ResetToDefaults();
        });
    }

    // The Settings screen's "Controls" button, over its back button.
    Engine::GameObject* open = Clone(*settingsBack, "Controls");
    SetLabel(open, "Controls");
    if (auto* rect = open->GetComponent<Engine::UIRect>())
        rect->SetAnchoredPosition(rect->anchoredPosition() + Engine::Vector2{0, rect->sizeDelta().y + 24});
    Engine::Button* openButton = open->GetComponent<Engine::Button>();
    Engine::Ref<Engine::GameObject> settingsRef(&settingsScreen);
    // This only hides the Settings screen and updates the rows; it does not show the page itself.
    // The entry added below ties the button to the page.
    openButton->AddListener([settingsRef, self] {
        if (Engine::GameObject* g = settingsRef.Get()) g->SetActive(false);
        if (ControlsMenu* m = self.Get()) m->Refresh();
    });

    CanvasByButton entry;
    entry.CanvasName = "Controls";
    entry.Canvas = page->GetComponent<Engine::UIRect>();
    entry.ActivatingButton = openButton;
    // Rows are named by their control's Id, so this finds the row of that control. If there is
    // none, the entry has no first selected button.
    if (Engine::GameObject* first = Child(*content, "HorizontalPositive"))
        entry.FirstSelectedButton = first->GetComponent<Engine::Button>();
    menu.Canvases().push_back(std::move(entry));
    // Until now the bindings lines still carry text copied from the template's label.
    Refresh();
    return true;
}

void ControlsMenu::BeginCapture(Engine::Control control) {
    // A key that is bound may also press the selected row in the same frame; without this check it
    // would start a new capture at once.
    if (Engine::Time::frameCount() == captureFrame) return; // the press that just chose a binding
    capturing = control;
    // Update ignores this frame, so the press that chose the row is not taken as the binding. A
    // row chosen on frame 500 accepts input from frame 501.
    captureFrame = Engine::Time::frameCount();
    HoldNavigation();
    Say("Press the new key or pad button for " + std::string(Engine::ControlBindings::Label(control)));
}

void ControlsMenu::HoldNavigation() {
    Engine::EventSystem* system = Engine::EventSystem::Current();
    // If navigation is already off, nothing is remembered, so ReleaseNavigation will not turn on
    // what something else turned off. A second hold during a capture changes nothing either.
    if (!system || heldNavigation || !system->sendNavigationEvents) return;
    system->sendNavigationEvents = false;
    heldNavigation = system;
}

void ControlsMenu::ReleaseNavigation() {
    // Goes to the event system that was switched off, not to the current one, which may be another
    // by now. Calling it with nothing held does nothing.
    if (Engine::EventSystem* system = heldNavigation.Get()) system->sendNavigationEvents = true;
    heldNavigation.Reset();
}

// Update does not run while the component is disabled, so a capture under way has to end here or
// navigation would stay off.
void ControlsMenu::OnDisable() {
    capturing.reset();
    ReleaseNavigation();
}

void ControlsMenu::Update() {
    if (capturing && !(screen && screen->activeInHierarchy())) capturing.reset(); // left without a key
    // Navigation returns only on a later frame than the bound press, so that press does not also
    // move the selection or press a button. A capture abandoned above has an older captureFrame
    // and is released at once.
    if (!capturing && Engine::Time::frameCount() != captureFrame) ReleaseNavigation();
    if (!capturing || Engine::Time::frameCount() == captureFrame) return;
    Engine::Input& in = Engine::Input::Instance();
    Engine::Key key = in.FirstKeyDown();
    int pad = in.FirstGamepadButtonDown();
    if (key == Engine::Key::Unknown && pad < 0) return;
    Engine::Control control = *capturing;
    // The capture ends before Bind decides, so after a refusal the player has to choose the row
    // again.
    capturing.reset();
    captureFrame = Engine::Time::frameCount();
    Bind(control, key, pad);
}

bool ControlsMenu::Bind(Engine::Control control, Engine::Key key, int padButton) {
    // Works on a copy, so a refused binding leaves the active ones untouched.
    Engine::ControlBindings bindings = Engine::Input::Instance().Bindings();
    std::optional<Engine::Control> refused;
    std::string what;
    // A key takes precedence when a key and a pad button arrive in the same frame.
    if (key != Engine::Key::Unknown) {
        refused = bindings.BindKey(control, key);
        what = Engine::ControlBindings::KeyName(key);
    } else if (padButton >= 0) {
        auto button = static_cast<Engine::GamepadButton>(padButton);
        refused = bindings.BindPad(control, button);
        what = std::string(Engine::ControlBindings::PadName(button));
    } else {
        return false;
    }
    // BindKey and BindPad return the control that already has the input, which is named in the
    // message.
    if (refused) {
        Say(what + " is already " + std::string(Engine::ControlBindings::Label(*refused)) +
            "; nothing changed");
        return false;
    }
    // Installed before saving and refreshing: SaveControls is handed no bindings, and Refresh
    // reads them back from the input system.
    Engine::Input::Instance().SetBindings(bindings);
    GameManager::Instance()->SaveControls();
    Say(std::string(Engine::ControlBindings::Label(control)) + ": " + what);
    Refresh();
    return true;
}

void ControlsMenu::ResetToDefaults() {
    // Drops a capture in progress, so the next press is not bound over the restored defaults.
    // Update then releases navigation.
    capturing.reset();
    Engine::Input::Instance().SetBindings(Engine::ControlBindings::Defaults());
    GameManager::Instance()->SaveControls();
    Say("Every control is back to its default");
    Refresh();
}

std::string ControlsMenu::Message() const {
    const Engine::Text* t = message.Get();
    return t ? t->text() : std::string();
}

void ControlsMenu::Say(const std::string& text) {
    Engine::Text* t = message.Get();
    if (!t) return;
    t->SetText(text);
    // A long pad button's name makes a long line: drawn smaller, so it stays on the screen.
    const std::size_t n = Characters(text);
    // Derived from the stored base size each time, so a short message after a long one returns to
    // full size. A message of 92 characters is drawn at 46 / 92, half the size.
    t->fontSize =
        messageFontSize *
        (n > MessageCharacters ? static_cast<float>(MessageCharacters) / static_cast<float>(n) : 1.0f);
}

void ControlsMenu::Refresh() {
    const Engine::ControlBindings& bindings = Engine::Input::Instance().Bindings();
    // Rows without a text component are skipped. A line of 50 characters is drawn at 40 / 50 = 0.8
    // of its row's full size, and one of 40 or fewer at full size.
    for (int i = 0; i < Engine::ControlCount; ++i)
        if (Engine::Text* t = rowTexts[static_cast<std::size_t>(i)].Get()) {
            t->SetText(BindingsText(static_cast<Engine::Control>(i), bindings));
            const std::size_t n = Characters(t->text());
            t->fontSize =
                rowFontSizes[static_cast<std::size_t>(i)] *
                (n > RowCharacters ? static_cast<float>(RowCharacters) / static_cast<float>(n) : 1.0f);
        }
}

// Returning null leaves the caller no button to press for Escape, so it can be bound like another
// key without leaving the page.
Engine::Button* ControlsMenu::CancelButton() const {
    // While a key is awaited, and on the frame it came, Escape may be the key being chosen.
    return capturing || Engine::Time::frameCount() == captureFrame ? nullptr : backButton.Get();
}

} // namespace Orvane
