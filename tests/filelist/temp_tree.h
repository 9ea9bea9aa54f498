// Real temporary folders with files, folders and links for the file-list tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tests/support/as_nobody.h"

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

// Shorthand for RunAsNobody with a body that needs only some user who is not root: under root
// as nobody without supplementary groups, otherwise as the current user. Returns what body
// returned, or a text saying how the child ended without a result, so that a crash fails the
// caller's comparison; nothing when the user could not be changed (skipReason says why).
inline std::optional<std::string> RunUnprivileged(const std::function<std::string()>& body,
                                                  std::string& skipReason) {
  NobodyRun<std::string> run = RunAsNobody({.currentUserUnlessRoot = true}, body);
  if (run.Skipped()) {
    skipReason = std::move(run.skipReason);
    return std::nullopt;
  }
  if (!run.result) return std::move(run.abnormalEnd);
  return run.result;
}

}  // namespace tagfeger
