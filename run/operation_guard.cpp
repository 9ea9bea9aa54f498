// The process-wide flag behind OperationGuard.
#include "run/operation_guard.h"

#include <atomic>

namespace tagfeger {
namespace {

std::atomic<bool> operationRunning = false;

}  // namespace

// The exchange sets the flag and returns its old value, so only the guard that found it false
// acquires; the others must leave it set.
OperationGuard::OperationGuard() : acquired_(!operationRunning.exchange(true)) {}

OperationGuard::~OperationGuard() {
  if (acquired_) operationRunning.store(false);
}

bool OperationGuard::Busy() { return operationRunning.load(); }

}  // namespace tagfeger
