// Handing a file or a web or mailto address to the desktop, which opens it in the program
// registered for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tagfeger {

// Show modes: how the opened program's window appears (where the desktop has such a notion).
inline constexpr std::int16_t kShowNormal = 1;
inline constexpr std::int16_t kShowMaximized = 3;

// Carries out every hand-over: the target unchanged and the show mode (never 0). The window
// holds one (DesktopShellOpen unless its services name another) and passes it to the help, web
// and About commands; tests pass one that records the targets instead of opening them.
using ShellOpener = std::function<void(const std::string& target, std::int16_t showMode)>;

// Hands target (a path in native bytes, or an address such as "https://..." or "mailto:...")
// to opener; a show mode of 0 means kShowNormal. Returns at once; whether the desktop could
// open it is not examined, so a failure shows nothing.
void ShellOpen(const ShellOpener& opener, std::string_view target, std::int16_t showMode);

// The desktop's own hand-over: QDesktopServices, which ignores the show mode.
void DesktopShellOpen(const std::string& target, std::int16_t showMode);

}  // namespace tagfeger
