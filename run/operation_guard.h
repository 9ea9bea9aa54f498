// Keeps the long operations of the window (filling the list, a replace run) from overlapping.
#pragma once

namespace tagfeger {

// A long operation holds an OperationGuard while it runs; the list commands ask Busy() first and
// do nothing while it is true, and a second operation refuses to start. The window decides
// what may meet its operations itself; the guard keeps the headless callers of the same
// commands honest. Safe from any thread: the window's replace run takes it on its worker.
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
