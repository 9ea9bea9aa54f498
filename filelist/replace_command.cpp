// The replace command wired to the view that serves all of the run's seams.
#include "filelist/replace_command.h"

namespace tagfeger {

ReplaceRunResult SuchenUndErsetzen(MainView& view, ActivityLog& log, FileOperations& files,
                                   const ReplaceRunOptions& options) {
  return RunReplace(RunContext{view, view, view, view, files, log}, options);
}

}  // namespace tagfeger
