// The German texts of finding: the window's button, the view "Fundstellen" and the list's
// results column after a find.
#pragma once

#include <string_view>

namespace tagfeger::messages {

// Beside "&Vorschau"; its access key is free among the window's controls.
inline constexpr std::string_view kFindCaption = "&Finden";
inline constexpr std::string_view kFindTitle = "Fundstellen";
inline constexpr std::string_view kFindListLabel = "Fund&stellen:";
inline constexpr std::string_view kFindStopCaption = "Sto&pp";
inline constexpr std::string_view kFindTickCaption = "Nur Dateien mit Fundstellen an&kreuzen";
inline constexpr std::string_view kFindCloseCaption = "S&chließen";
inline constexpr std::string_view kFindLineColumn = "Zeile";
inline constexpr std::string_view kFindColumnColumn = "Spalte";
inline constexpr std::string_view kFindTextColumn = "Fundstelle";
inline constexpr std::string_view kFindOpenHint =
    "Doppelklick oder Eingabetaste öffnet die Datei im Texteditor an dieser Zeile.";
// The total: %1 occurrences in %2 files, by number.
inline constexpr std::string_view kFindTotalOne = "%1 Fundstelle in %2 Datei";
inline constexpr std::string_view kFindTotalInOne = "%1 Fundstellen in %2 Datei";
inline constexpr std::string_view kFindTotalMany = "%1 Fundstellen in %2 Dateien";
// After the total while the find goes on, after a stop, and when files could not be searched.
inline constexpr std::string_view kFindStateRunning = "Suche läuft ...";
inline constexpr std::string_view kFindStateStopped = "gestoppt";
inline constexpr std::string_view kFindFailedFiles = "%1 nicht durchsuchbar";
// A file's heading in the view: its count, or why it could not be searched.
inline constexpr std::string_view kFindFileCountOne = "%1 Fundstelle";
inline constexpr std::string_view kFindFileCountMany = "%1 Fundstellen";
inline constexpr std::string_view kFindFileProblem = "nicht durchsuchbar: %1";

}  // namespace tagfeger::messages
