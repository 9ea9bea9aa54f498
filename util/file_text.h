// Reading a small file whole.
#pragma once

#include <optional>
#include <string>

namespace tagfeger {

// The whole file, or nothing when it cannot be read (missing, a folder, no permission, a read
// error). Plain C streams: a read error comes back as a result, never as an exception.
[[nodiscard]] std::optional<std::string> ReadFileText(const std::string& file);

}  // namespace tagfeger
