// Handing a file or a web or mailto address to the desktop, which opens it in the program
// registered for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tagfeger {

// How the opened program's window appears (where the desktop has such a notion). Default is
// what a caller passes that does not care: the opener gets Normal.
enum class ShowMode : std::int16_t { Default = 0, Normal = 1, Maximized = 3 };

// Carries out every hand-over: the target unchanged and the show mode (never Default). The
// window holds one (DesktopShellOpen unless its services name another) and passes it to the
// help, web and About commands; tests pass one that records the targets instead of opening them.
using ShellOpener = std::function<void(const std::string& target, ShowMode showMode)>;

// Hands target (a path in native bytes, or an address such as "https://..." or "mailto:...")
// to opener; ShowMode::Default becomes ShowMode::Normal. Returns at once; whether the desktop
// could open it is not examined, so a failure shows nothing.
void ShellOpen(const ShellOpener& opener, std::string_view target, ShowMode showMode);

// The desktop's own hand-over: QDesktopServices, which ignores the show mode.
void DesktopShellOpen(const std::string& target, ShowMode showMode);

}  // namespace tagfeger
