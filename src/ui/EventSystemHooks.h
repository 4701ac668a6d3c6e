// The game manager's focus requests reach the interface's event system through hooks; the application
// wires them at start (see shell/GameWiring.h).
#pragma once

namespace Orvane {

void WireEventSystemHooks();

} // namespace Orvane
