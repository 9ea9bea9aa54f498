// A path's folder and last name, cut at its last separator, as views into the path.
#pragma once

#include <string_view>

namespace tagfeger {

// The folder that `path` lies in: everything before its last '/' without the separators that
// end it, "/" when only separators stand before the name ("/a", "//a"), and "." for a path
// without a separator (a name in the current folder, or the empty path). A path ending with '/'
// names a folder: its folder is that path without the final separators ("a/b/" -> "a/b").
// The view points into `path`, or at a literal for "." and a root that `path` spells otherwise;
// it is valid as long as `path` is.
[[nodiscard]] std::string_view FolderOf(std::string_view path) noexcept;

// The last name of `path`: everything after its last '/', the whole path when it has none, and
// empty when it ends with '/'. The view points into `path`.
[[nodiscard]] std::string_view NameOf(std::string_view path) noexcept;

}  // namespace tagfeger
