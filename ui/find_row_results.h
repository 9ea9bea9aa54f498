// A find's outcome per file in the list's results column.
#pragma once

#include <memory>

#include "filelist/row_locator.h"
#include "filelist/row_model.h"
#include "ui/find_worker.h"

namespace tagfeger {

class ListeModel;

// One per find, on the window's thread: each batch's files get their number of occurrences
// ("5 Fundstellen", "keine Fundstelle"), or their failure or the reason they were passed over as
// a run would show it. The first batch, or a find that Finish reports as started, clears the
// results of the run or find before; a find refused by its checks leaves them. `model` and
// `rows` must outlive this object, and the rows must not move between the first Show and
// Finish (the window refuses every list change meanwhile).
class FindRowResults {
 public:
  FindRowResults(ListeModel& model, const RowModel& rows) : model_(model), rows_(rows) {}

  void Show(const FoundBatch& batch);
  void Finish(bool started);

 private:
  void ClearOnce();

  ListeModel& model_;
  const RowModel& rows_;
  std::unique_ptr<RowLocator> locator_;  // made with the first batch
  bool cleared_ = false;
};

}  // namespace tagfeger
