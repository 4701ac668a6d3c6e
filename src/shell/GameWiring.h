// The game's parts that plug into one another through hooks, wired in one place: the application calls
// WireGameHooks once at start, before the first scene loads, and the tests' support does the same.
#pragma once

namespace Orvane {

// Installs every hook: volumes and firing sounds (audio), focus requests (interface's event system),
// the on-screen controls (level interface), the sounds of feedback lists (effects group). Calling it again
// installs the same hooks again.
void WireGameHooks();

} // namespace Orvane
