/*
 * Turns the player's control bindings into JSON and back. ToJson writes an entry for each control,
 * and ReadJson checks such an object step by step, building the result in a local copy that starts
 * from the defaults. A problem inside an entry ends the read with a path such as "/Fire1/keys/0"
 * in error. Once the entries are read, the whole set is searched for shared keys and pad buttons,
 * and only then does it replace bindings.
 */
#include "shell/ControlsRecord.h"

#include "platform/input/Input.h"

#include <nlohmann/json.hpp>

namespace Orvane {

nlohmann::ordered_json ControlsRecord::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (int i = 0; i < Engine::ControlCount; ++i) {
        auto control = static_cast<Engine::Control>(i);
        const Engine::ControlBinding& b = bindings[control];
        // Empty slots (Key::Unknown, or a negative pad value) are left out, so a binding whose
        // first slot is empty and whose second is Z is written as ["Z"] and comes back with Z in
        // the first slot.
        nlohmann::ordered_json keys = nlohmann::ordered_json::array(), pad = nlohmann::ordered_json::array();
        for (Engine::Key k : b.keys)
            if (k != Engine::Key::Unknown) keys.push_back(Engine::ControlBindings::KeyName(k));
        for (std::int8_t p : b.pad)
            if (p >= 0)
                pad.push_back(Engine::ControlBindings::PadName(static_cast<Engine::GamepadButton>(p)));
        object[std::string(Engine::ControlBindings::Id(control))] = {{"keys", keys}, {"pad", pad}};
    }
    return object;
}

bool ControlsRecord::ReadJson(const nlohmann::ordered_json& object, std::string& error, std::vector<std::string>*) {
    if (!object.is_object()) {
        error = "expected an object";
        return false;
    }
    Engine::ControlBindings read = Engine::ControlBindings::Defaults();
    for (const auto& [id, entry] : object.items()) {
        std::optional<Engine::Control> control = Engine::ControlBindings::FromId(id);
        if (!control) {
            error = "/" + id + ": there is no such control";
            return false;
        }
        if (!entry.is_object()) {
            error = "/" + id + ": expected an object";
            return false;
        }
        // A fresh binding, not a copy of the default: an entry that gives only "keys" does not
        // keep the control's default pad buttons.
        Engine::ControlBinding b;
        if (auto keys = entry.find("keys"); keys != entry.end()) {
            // The length is checked before the loop because i is used directly as a slot number in
            // b.keys.
            if (!keys->is_array() || keys->size() > Engine::ControlBinding::Slots) {
                error = "/" + id + "/keys: expected a list of at most two key names";
                return false;
            }
            for (std::size_t i = 0; i < keys->size(); ++i) {
                // A value that is not a string becomes Key::Unknown, so the number 5 ends in the
                // same refusal as an unknown name.
                Engine::Key k = (*keys)[i].is_string()
                                    ? Engine::Input::KeyFromName((*keys)[i].get<std::string>())
                                    : Engine::Key::Unknown;
                if (k == Engine::Key::Unknown) {
                    error = "/" + id + "/keys/" + std::to_string(i) + ": not a key name";
                    return false;
                }
                b.keys[i] = k;
            }
        }
        if (auto pad = entry.find("pad"); pad != entry.end()) {
            if (!pad->is_array() || pad->size() > Engine::ControlBinding::Slots) {
                error = "/" + id + "/pad: expected a list of at most two button names";
                return false;
            }
            for (std::size_t i = 0; i < pad->size(); ++i) {
                // The is_string test comes first because get<std::string>() throws on a number; -1
                // then leads to the refusal below.
                int p = (*pad)[i].is_string()
                            ? Engine::ControlBindings::FromPadName((*pad)[i].get<std::string>())
                            : -1;
                if (p < 0) {
                    error = "/" + id + "/pad/" + std::to_string(i) + ": not a pad button name";
                    return false;
                }
                b.pad[i] = static_cast<std::int8_t>(p);
            }
        }
        read[*control] = b;
    }
    // A file edited by hand into two controls on one key is refused as the screen refuses it.
    for (int i = 0; i < Engine::ControlCount; ++i) {
        // Runs after all entries are in, so their order in the file does not matter and a control
        // the file leaves out takes part with its default bindings.
        auto control = static_cast<Engine::Control>(i);
        for (Engine::Key k : read[control].keys)
            if (k != Engine::Key::Unknown)
                if (auto other = read.KeyConflict(control, k)) {
                    error = std::string(Engine::ControlBindings::Id(control)) + " and " +
                            std::string(Engine::ControlBindings::Id(*other)) + " share the key " +
                            Engine::ControlBindings::KeyName(k);
                    return false;
                }
        for (std::int8_t p : read[control].pad)
            if (p >= 0)
                if (auto other = read.PadConflict(control, static_cast<Engine::GamepadButton>(p))) {
                    error = std::string(Engine::ControlBindings::Id(control)) + " and " +
                            std::string(Engine::ControlBindings::Id(*other)) + " share a pad button";
                    return false;
                }
    }
    bindings = read;
    return true;
}

} // namespace Orvane
