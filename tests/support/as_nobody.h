// Runs part of a test as the unprivileged user "nobody", so that permission bits and ACLs bind
// the code under test as they bind an ordinary user even though the tests run as root.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tagfeger {

// Whom the child becomes.
struct NobodyOptions {
  // The child's supplementary groups, besides nobody's own group 65534; none by default.
  std::vector<gid_t> groups{};
  // When this process is not root, run the body as the current user instead of skipping: for
  // checks that hold for any user that is not root. The groups are then those the user has.
  bool currentUserUnlessRoot = false;
};

// How a body run as nobody ended. Exactly one of the three is set.
template <typename T>
struct NobodyRun {
  std::optional<T> result;  // what the body returned
  std::string skipReason;   // why the body never ran: not root, or the user could not be changed
  std::string abnormalEnd;  // how the child ended without a result: a signal, an exception, exit()
  [[nodiscard]] bool Skipped() const { return !skipReason.empty(); }
};

// Runs body in a forked child that has dropped root for nobody (uid and gid 65534) with exactly
// options.groups as supplementary groups, waits for it and hands back what body returned.
// The child leaves through _exit, so the test framework's and the sanitizers' exit handlers do not
// run in it; expectations that fail inside body are lost with the child, so body must put what it
// found into its result. A crash, a thrown exception, or a failed fork is an abnormal end, never a
// skip, so that it fails the test.
NobodyRun<int> RunAsNobody(const NobodyOptions& options, const std::function<int()>& body);
NobodyRun<std::string> RunAsNobody(const NobodyOptions& options,
                                   const std::function<std::string()>& body);

// Empty when this process can become nobody, that is when it runs as root; otherwise the reason
// for a test to skip. For tests that need root already to prepare what nobody is to meet.
std::string WhyNobodyIsOutOfReach();

}  // namespace tagfeger
