// Temporary folders for the file-list tests.
#include "tests/filelist/temp_tree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tagfeger {
namespace fs = std::filesystem;

TempTree::TempTree() {
  // mkdtemp replaces the XXXXXX in place, which is why the pattern is a mutable string whose
  // buffer is passed. A failure throws, so no test runs without its folder.
  std::string pattern = (fs::temp_directory_path() / "tagfeger-filelist-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  // mkdtemp creates the folder as 0700; widening it to 0755 lets a body run as another user reach
  // files inside.
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
}

TempTree::~TempTree() {
  std::error_code error;
  // Folders made unreadable by a test must be opened again before they can be removed.
  for (auto it = fs::recursive_directory_iterator(root_, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory(error) && !it->is_symlink(error)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
  }
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, error);
  // Every step reports through error rather than throwing, so the destructor never throws.
  fs::remove_all(root_, error);
}

std::string TempTree::Path(std::string_view relative) const {
  return root_ + "/" + std::string(relative);
}

void TempTree::AddFile(std::string_view relative, std::string_view content) const {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  // A binary stream writes the bytes unchanged; the temporary stream closes at the end of the
  // statement.
  std::ofstream(path, std::ios::binary) << content;
}

void TempTree::AddFolder(std::string_view relative) const {
  fs::create_directories(Path(relative));
}

void TempTree::AddSymlink(std::string_view relative, std::string_view target) const {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  fs::create_symlink(fs::path(std::string(target)), path);
}

void TempTree::SetMode(std::string_view relative, unsigned mode) const {
  // The mode is cast straight to perms, whose values equal the POSIX bits, so 0755 sets exactly
  // rwxr-xr-x.
  fs::permissions(Path(relative), static_cast<fs::perms>(mode));
}

void TempTree::Remove(std::string_view relative) const { fs::remove_all(Path(relative)); }

}  // namespace tagfeger
