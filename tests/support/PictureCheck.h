// Kept-picture checks for the interface: every active canvas is drawn offscreen by the software renderer
// over a plain backdrop (the world scrolls, the interface does not) and compared with a PNG kept in
// tests/fixtures/ui, within a tolerance for font rasterisation. A screen that comes out blank, shifted or
// with other texts fails. A missing reference fails too, and this run's picture is left in the working
// folder for a look.
#pragma once
#include <string>

namespace Testing {

// Draws the current interface at the current screen size and compares it with
// tests/fixtures/ui/<name>.png.
void ExpectInterfaceLooksAsKept(const std::string& name);

} // namespace Testing
