// Cutting a path into its folder and its last name.
#include "util/path_parts.h"

namespace tagfeger {

std::string_view FolderOf(std::string_view path) noexcept {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  std::string_view folder = path.substr(0, slash);
  // "a//b" lies in "a", as the system resolves it; a run of separators alone is the root.
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  return folder.empty() ? std::string_view("/") : folder;
}

std::string_view NameOf(std::string_view path) noexcept {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace tagfeger
