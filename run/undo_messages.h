// The German texts of the undo journal and of undoing a run, used exactly as written ("\r"
// breaks a line).
#pragma once

#include <string_view>

namespace tagfeger::messages {

// A journal that cannot be written refuses the run before its first file: before + path and
// system text + after.
inline constexpr std::string_view kJournalFailedBefore =
    "Das Protokoll zum Rückgängigmachen lässt sich nicht anlegen:\r\r";
inline constexpr std::string_view kJournalFailedAfter =
    "\r\rEs wurde keine Datei verändert. Setzen Sie in options.ini unter [Undo] Runs=0, um "
    "ohne Rückgängig-Protokoll zu ersetzen.";

// Undo.
inline constexpr std::string_view kUndoRunning = "Rückgängig machen läuft ...";
inline constexpr std::string_view kUndoFinishedBefore = "Rückgängig beendet: ";
inline constexpr std::string_view kUndoFinishedAfter = " Dateien wiederhergestellt.";
inline constexpr std::string_view kNoRunToUndo =
    "Es gibt keinen aufgezeichneten Lauf, der sich rückgängig machen ließe.";
inline constexpr std::string_view kUnknownRunBefore = "Es gibt keinen aufgezeichneten Lauf ";
inline constexpr std::string_view kAlreadyUndoneBefore = "Der Lauf vom ";
inline constexpr std::string_view kAlreadyUndoneAfter =
    " wurde bereits rückgängig gemacht: Es gibt nichts rückgängig zu machen.";
// The question before an undo: before + time + search + replacement + count + after.
inline constexpr std::string_view kUndoQuestionBefore = "Soll der Lauf vom ";
inline constexpr std::string_view kUndoQuestionSearch =
    " rückgängig gemacht werden?\r\rSuche nach: ''";
inline constexpr std::string_view kUndoQuestionReplace = "''\rErsetze durch: ''";
inline constexpr std::string_view kUndoQuestionCountBefore = "''\r\r";
inline constexpr std::string_view kUndoQuestionCountAfter =
    " Dateien erhalten ihren alten Inhalt zurück; Dateien, die seit dem Lauf geändert wurden, "
    "bleiben, wie sie sind.";
// Files an undo left alone, listed after this line.
inline constexpr std::string_view kUndoLeftAloneHead =
    "Diese Dateien wurden seit dem Lauf geändert und blieben, wie sie sind:";
inline constexpr std::string_view kUndoFailedHead =
    "Diese Dateien ließen sich nicht wiederherstellen:";

// Log lines of an undo.
inline constexpr std::string_view kLogUndoStarted = " Rückgängig gestartet, Lauf ";
inline constexpr std::string_view kLogUndoRestored = "Wiederhergestellt: ";
inline constexpr std::string_view kLogUndoLeftAlone = "Seit dem Lauf geändert, belassen: ";
inline constexpr std::string_view kLogUndoFailed = "Fehler beim Wiederherstellen von ";
inline constexpr std::string_view kLogUndoTotal = "Anzahl wiederhergestellter Dateien: ";

}  // namespace tagfeger::messages
