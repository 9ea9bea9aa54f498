// Real temporary folders with files, folders and links for the file-list tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tagfeger {

// A fresh folder under the system's temporary folder, readable by every user, removed with
// everything in it (permissions restored first) when the object goes.
class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The folder's path, without a trailing separator.
  [[nodiscard]] const std::string& Root() const { return root_; }
  // Root() + "/" + relative.
  [[nodiscard]] std::string Path(std::string_view relative) const;

  // Each creates the missing folders above the new entry.
  void AddFile(std::string_view relative, std::string_view content = "<p>x</p>") const;
  void AddFolder(std::string_view relative) const;
  void AddSymlink(std::string_view relative, std::string_view target) const;
  void SetMode(std::string_view relative, unsigned mode) const;
  void Remove(std::string_view relative) const;

 private:
  std::string root_;
};

// Runs body in a child process under the unprivileged user "nobody" (uid and gid 65534) when
// this process is root, so that permission bits apply; as the current user otherwise. Returns
// what body returned (or a text saying the child crashed), or nothing when the child could not
// be started or the user could not be changed (skipReason says why).
std::optional<std::string> RunUnprivileged(const std::function<std::string()>& body,
                                           std::string& skipReason);

}  // namespace tagfeger
