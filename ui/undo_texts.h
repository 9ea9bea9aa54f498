// The window's texts around an undo: the question that names the run and the report of the
// files left as they were, in the installed translation (German without one).
#pragma once

#include <string>

#include "run/journal.h"
#include "run/undo.h"

namespace tagfeger {

// "Soll der Lauf vom <time> rückgängig gemacht werden?", the run's search and replacement texts
// and the number of files it changed, lines broken by "\r".
[[nodiscard]] std::string UndoQuestion(const RunRecord& run);

// "Der Lauf vom <time> wurde bereits rückgängig gemacht: ...".
[[nodiscard]] std::string AlreadyUndoneText(const RunRecord& run);

// The files an undo left alone or could not restore, each on a line of its own under its
// heading; empty when every file is back.
[[nodiscard]] std::string UndoReport(const UndoResult& result);

}  // namespace tagfeger
