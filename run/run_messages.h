// The German texts of the replace run, used exactly as written ("\r" breaks a line).
#pragma once

#include <string_view>

namespace tagfeger::messages {

// Title of every message box that names no other.
inline constexpr std::string_view kProductName = "Tagfeger";

// A long operation (intake or run) refused while another one runs.
inline constexpr std::string_view kBusyRefused =
    "Bitte warten Sie, bis die laufende Aktion beendet ist.";

inline constexpr std::string_view kNoFilesListed =
    "Ziehen Sie zunächst die zu bearbeitenden Dateien in die Liste.";
inline constexpr std::string_view kNoSearchText =
    "In das Feld ''Suche nach'' wurde noch kein Text eingetragen!";
inline constexpr std::string_view kAngleBracketsInTextMode =
    "Im Modus ''Text ersetzen'' sind die Zeichen ''<'' und ''>'' in den Feldern ''Suche nach'' "
    "bzw. ''Ersetze durch'' nicht erlaubt!";

// A search pattern, replacement or proximity term that cannot be used as a pattern: before +
// PCRE2's reason (English) + kPatternAt + the 1-based character + kPatternAfter.
inline constexpr std::string_view kBadPatternBefore = "Das Suchmuster ist ungültig: ";
inline constexpr std::string_view kBadReplacementBefore =
    "Die Ersetzung passt nicht zum Suchmuster: ";
inline constexpr std::string_view kBadNearPatternBefore =
    "Der Begriff für ''nach'' ist als Suchmuster ungültig: ";
inline constexpr std::string_view kPatternAt = " (bei Zeichen ";
inline constexpr std::string_view kPatternAfter = ")";

// Why a search pattern gave up on a file, which stays as it was.
inline constexpr std::string_view kPatternMatchLimit =
    "Das Suchmuster braucht in dieser Datei zu viele Schritte (Grenze MatchLimit im Abschnitt "
    "[Patterns] der options.ini); die Datei bleibt unverändert";
inline constexpr std::string_view kPatternDepthLimit =
    "Das Suchmuster verschachtelt sich in dieser Datei zu tief (Grenze DepthLimit im Abschnitt "
    "[Patterns] der options.ini); die Datei bleibt unverändert";
inline constexpr std::string_view kPatternFileBudget =
    "Das Suchmuster braucht für diese Datei zu lange (Grenze SecondsPerFile im Abschnitt "
    "[Patterns] der options.ini); die Datei bleibt unverändert";
inline constexpr std::string_view kPatternOtherFailure =
    "Das Suchmuster ist an dieser Datei gescheitert; die Datei bleibt unverändert";

// The log's line after the search text when it is a pattern.
inline constexpr std::string_view kLogSearchIsPattern = "Suche als Muster (regulärer Ausdruck)";
// The log's line after the mode when each replacement takes the case of its occurrence.
inline constexpr std::string_view kLogKeepCase = "Groß-/Kleinschreibung erhalten";

inline constexpr std::string_view kRunRunning = "Ersetzen läuft ...";
inline constexpr std::string_view kRunFinishedBefore = "Ersetzen beendet: ";
inline constexpr std::string_view kRunFinishedAfter = " Dateien verändert.";
// A run stopped from outside after a whole file, where the caller asks for it to be said
// (tagfeger-cli after a signal): before + count + kRunFinishedAfter, shown and logged.
inline constexpr std::string_view kRunStoppedBefore = "Ersetzen abgebrochen: ";
// The end of a dry run, which wrote nothing: before + count + after.
inline constexpr std::string_view kDryRunFinishedBefore = "Probelauf beendet: ";
inline constexpr std::string_view kDryRunStoppedBefore = "Probelauf abgebrochen: ";
inline constexpr std::string_view kDryRunFinishedAfter = " Dateien würden verändert.";

inline constexpr std::string_view kFailurePromptFirstLine =
    "Folgende Datei liess sich nicht bearbeiten: ";
inline constexpr std::string_view kFailurePromptLastLine =
    "Klicken Sie 'OK', um fortzusetzen oder 'Abbrechen' um die Aktion zu beenden.";

// Log lines.
inline constexpr std::string_view kLogStarted = " Suchen&Ersetzen gestartet";
inline constexpr std::string_view kLogMode = "Mode=";
inline constexpr std::string_view kLogSearchBefore = "Suche nach=''";
inline constexpr std::string_view kLogReplaceBefore = "Ersetze durch=''";
inline constexpr std::string_view kLogQuoteAfter = "''";
inline constexpr std::string_view kLogFileList = "Dateiliste:";
inline constexpr std::string_view kLogFailedFile = "Fehler bei Datei ";
inline constexpr std::string_view kLogTotal = "Anzahl veränderter Dateien: ";

// A search, replacement or proximity text that the file's encoding has no bytes for:
// before + encoding name + after.
inline constexpr std::string_view kNotRepresentableBefore =
    "Suchtext, Ersetzungstext oder Umgebungsbegriff enthält Zeichen, die in der Kodierung "
    "der Datei (";
inline constexpr std::string_view kNotRepresentableAfter = ") nicht darstellbar sind";

// A folder that refuses the new version of a file: before + folder + middle + system text.
inline constexpr std::string_view kFolderNotWritableBefore = "Ordner ''";
inline constexpr std::string_view kFolderNotWritableMiddle = "'' ist nicht beschreibbar: ";
// Another program saved the file twice while it was being replaced; its edit is kept.
inline constexpr std::string_view kChangedMeanwhile = "Datei wurde während des Ersetzens geändert";

// What a rewritten file could not keep, named in the log.
inline constexpr std::string_view kLostOwner = "Eigentümer";
inline constexpr std::string_view kLostGroup = "Gruppe";
inline constexpr std::string_view kLostExtendedAttributes = "erweiterte Attribute";

// Notes of the log that are no failures: before + path + after.
inline constexpr std::string_view kLogLostBefore = "Hinweis: ";
inline constexpr std::string_view kLogLostMiddle = " hat nicht behalten: ";
inline constexpr std::string_view kLogAliasBefore =
    "Übergangen, schon unter anderem Namen ersetzt: ";
// A file that is no text for the run: before + reason + ": " + path.
inline constexpr std::string_view kLogPassedOverBefore = "Übergangen, ";
inline constexpr std::string_view kBinaryFile = "Binärdatei (NUL-Byte in den ersten 8 KiB)";
inline constexpr std::string_view kUtf16File = "UTF-16-Datei (Byte Order Mark)";
inline constexpr std::string_view kLogHardLinksBefore = "Hinweis: ";
inline constexpr std::string_view kLogHardLinksAfter =
    " hat weitere harte Verknüpfungen, die den alten Inhalt behalten";
// A file saved by another program since the preview, done whole: before + path.
inline constexpr std::string_view kLogChoiceDroppedBefore =
    "Seit der Vorschau geändert, ganz ersetzt (die abgewählten Änderungen entfallen): ";
// The final flush of a file system failed: before + folder + after + the system's error text.
// The folder stands in quotes, so that the window can put the text into its own language.
inline constexpr std::string_view kLogFlushFailedBefore =
    "Fehler beim Schreiben auf den Datenträger, Ordner ''";
inline constexpr std::string_view kLogFlushFailedAfter = "'': ";

// A pairs text (a file given to --pairs, or one imported into the list of pairs) that holds a
// line which is no pair; the caller names the file and the line.
inline constexpr std::string_view kPairLineWithoutTab =
    "kein Tabulator zwischen Suchtext und Ersetzung";
inline constexpr std::string_view kPairLineTooManyColumns = "mehr als drei Spalten";
inline constexpr std::string_view kPairLineUnknownColumn =
    "die dritte Spalte darf nur ''regex'' sein";
inline constexpr std::string_view kPairEmptySearch = "der Suchtext ist leer";
inline constexpr std::string_view kPairLineNotUtf8 = "kein gültiges UTF-8";
// A pair of the list that a run cannot use: before + its row + after + the reason, as for the
// text boxes.
inline constexpr std::string_view kPairRowBefore = "Ersetzungsliste, Zeile ";
inline constexpr std::string_view kPairRowAfter = ": ";
// A list of pairs in use: before + their number + one or many.
inline constexpr std::string_view kPairListBefore = "Ersetzungsliste: ";
inline constexpr std::string_view kPairListOne = " Paar";
inline constexpr std::string_view kPairListMany = " Paare";
// The log's line for each pair of a run: before + its number + search + ... + kLogQuoteAfter,
// and kLogPairIsPattern for a pattern row.
inline constexpr std::string_view kLogPairBefore = "Paar ";
inline constexpr std::string_view kLogPairSearch = ": Suche nach=''";
inline constexpr std::string_view kLogPairReplace = "'', Ersetze durch=''";
inline constexpr std::string_view kLogPairIsPattern = " (Suchmuster)";
// The first lines of a written pairs text.
inline constexpr std::string_view kPairListHeading =
    "# Tagfeger: Ersetzungsliste, ein Paar je Zeile: Suchtext<TAB>Ersetzung[<TAB>regex]\n"
    "# \\t Tabulator, \\n Zeilenumbruch, \\r Wagenrücklauf, \\\\ Backslash, \\# ein # am "
    "Zeilenanfang\n";

}  // namespace tagfeger::messages
