// The replace command of the candidate list: one run over its ticked rows.
#pragma once

#include "filelist/main_view.h"
#include "run/activity_log.h"
#include "run/batch_run.h"

namespace tagfeger {

// A replace run (RunReplace) over the view's rows, with the view's settings, progress panels and
// message boxes, logging to log and changing files through files; the caller owns both.
ReplaceRunResult SuchenUndErsetzen(MainView& view, ActivityLog& log,
                                   FileOperations& files = RealFileOperations(),
                                   const ReplaceRunOptions& options = {});

}  // namespace tagfeger
