// Keeps, on a thread of its own, the occurrences that lie in visible text, while the caller's
// thread finds them and writes the result: following the markup through a large document costs
// more than finding and copying, and the two passes need nothing from each other but the
// occurrences.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/visible_division.h"
#include "engine/word_boundary.h"

namespace tagfeger {

struct Occurrence {
  std::size_t pos, length;
};

class VisibleSifter {
 public:
  // Starts the thread; throws std::system_error when none can be started.
  VisibleSifter(std::string_view doc, WordRule words);
  // Stops the thread, whatever it was doing, and waits for it.
  ~VisibleSifter();
  VisibleSifter(const VisibleSifter&) = delete;
  VisibleSifter& operator=(const VisibleSifter&) = delete;

  // Hands over the next occurrences found, every occurrence in document order, overlapping
  // ones included; `last` when the search is done. Waits while too many batches are pending.
  void Offer(std::vector<Occurrence>&& found, bool last);
  // Appends the occurrences kept so far to `kept`, leftmost first and not overlapping, as
  // replacing one after the other would take them. With `wait`, waits until every one offered
  // is sifted. Returns whether all are; rethrows what stopped the thread.
  bool Take(std::vector<Occurrence>& kept, bool wait);

 private:
  void Work(const std::stop_token& stop);
  void Sift(const std::vector<Occurrence>& found, std::vector<Occurrence>& kept);

  static constexpr std::size_t kMostPending = 8;  // batches offered and not yet sifted

  std::string_view doc_;
  WordRule words_;
  VisibleScanner scanner_;
  std::size_t nextFree_ = 0;  // an occurrence kept ends here: none may start before

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<std::vector<Occurrence>> pending_;
  std::vector<Occurrence> kept_;
  bool offeredAll_ = false;
  bool siftedAll_ = false;
  std::exception_ptr failure_;
  std::jthread thread_;  // last: it starts once everything above is ready
};

}  // namespace tagfeger
