// Keeps the long operations of the window (filling the list, a replace run) from overlapping.
#pragma once

namespace tagfeger {

// The long operations yield to the window between files, and the window disables nothing
// meanwhile, so a drop, a list command or another run may arrive in the middle of one. Each
// long operation holds an OperationGuard while it runs; every command that would disturb it
// asks Busy() first and is refused while it is true. Single-threaded: the flag is only touched
// on the user-interface thread.
class OperationGuard {
 public:
  // Takes the flag when no other long operation holds it; Acquired() tells which.
  OperationGuard();
  ~OperationGuard();
  OperationGuard(const OperationGuard&) = delete;
  OperationGuard& operator=(const OperationGuard&) = delete;

  [[nodiscard]] bool Acquired() const { return acquired_; }

  // Whether a long operation is running now.
  [[nodiscard]] static bool Busy();

 private:
  bool acquired_;
};

}  // namespace tagfeger
