// The process-wide flag behind OperationGuard.
#include "run/operation_guard.h"

namespace tagfeger {
namespace {

bool operationRunning = false;

}  // namespace

OperationGuard::OperationGuard() : acquired_(!operationRunning) { operationRunning = true; }

OperationGuard::~OperationGuard() {
  if (acquired_) operationRunning = false;
}

bool OperationGuard::Busy() { return operationRunning; }

}  // namespace tagfeger
