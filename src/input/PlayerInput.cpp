/*
 * Holds the single storage behind the shared input record, starting centred and unpressed.
 */
#include "input/PlayerInput.h"

namespace Orvane {

Engine::Vector2 PlayerInput::Direction{};
bool PlayerInput::IsAutoFireEnabled = false;
bool PlayerInput::IsFire1Pressed = false;
bool PlayerInput::IsSubmitPressed = false;
bool PlayerInput::IsCancelPressed = false;

} // namespace Orvane
