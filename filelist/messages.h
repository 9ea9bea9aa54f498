// The German texts of the candidate list: panels, the list's captions and the intake's
// messages. Used exactly as written; "\r" is the single carriage return that breaks a line.
#pragma once

#include <string_view>

#include "run/run_messages.h"  // the product name and the texts shared with the run

namespace tagfeger::messages {

// The list itself.
inline constexpr std::string_view kListColumnHeader = "Dateiname mit Pfad";
inline constexpr std::string_view kListToolTip =
    "Relevante Dateien hier hineinziehen, Doppelklick = Edit";

// Panels.
inline constexpr std::string_view kFileCountSuffix = " Dateien";
inline constexpr std::string_view kListFilling = "Die Liste wird aufgefüllt: ";
inline constexpr std::string_view kIntakeFinished = "Eintragung beendet";
inline constexpr std::string_view kIntakeAborted = "Eintragung abgebrochen";
// Appended to kIntakeFinished when symbolic links leading outside the dropped folders were
// passed over: before + count + after ("Eintragung beendet (3 Verknüpfungen nach außerhalb
// übergangen)").
inline constexpr std::string_view kSkippedLinksBefore = " (";
inline constexpr std::string_view kSkippedLinksAfterOne = " Verknüpfung nach außerhalb übergangen)";
inline constexpr std::string_view kSkippedLinksAfterMany =
    " Verknüpfungen nach außerhalb übergangen)";

// Drop intake.
inline constexpr std::string_view kDropHoldsNoFiles =
    "Bitte nur Datei- und Verzeichnisnamen in die Liste ziehen.";
// A folder that cannot be listed or an entry that cannot be examined (vanished, no access):
// before + path + middle + error text + after.
inline constexpr std::string_view kInaccessibleBefore = "Auf ''";
inline constexpr std::string_view kInaccessibleMiddle = "'' liess sich nicht zugreifen:\r";
inline constexpr std::string_view kIntakeAbortedAfter =
    "\r\rDie Eintragung wurde abgebrochen; die bis dahin eingetragenen Dateien bleiben in der "
    "Liste.";
// Names one such link in the log and on the console: before + path.
inline constexpr std::string_view kSkippedLinkLogBefore = "Verknüpfung nach außerhalb übergangen: ";
// An intake ended by the user's stop; the rows added until then stay.
inline constexpr std::string_view kIntakeStopped = "Eintragung gestoppt";

}  // namespace tagfeger::messages
