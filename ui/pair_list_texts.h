// The German texts of the list of replacement pairs: its dialog, the main window's command and
// label, its messages and where the settings keep it.
#pragma once

#include <string_view>

namespace tagfeger::messages {

// The main window: the command in the caption row of "Steuerung" and, in the panel over the
// search box while the list is used (whose label is PairListSummary), the way back. Their
// access keys are free among the window's controls.
inline constexpr std::string_view kPairListCaption = "Ersetzun&gsliste ...";
inline constexpr std::string_view kPairListToolTip =
    "Mehrere Paare aus Suchtext und Ersetzung, die ein Lauf der Reihe nach anwendet";
inline constexpr std::string_view kPairListBackCaption = "&Zurück zu den Textfeldern";
inline constexpr std::string_view kPairListBackToolTip =
    "Suchtext und Ersetzung wieder aus den Textfeldern; die Liste bleibt gespeichert";

// The dialog.
inline constexpr std::string_view kPairListTitle = "Ersetzungsliste";
inline constexpr std::string_view kPairTickColumn = "Aktiv";
inline constexpr std::string_view kPairSearchColumn = "Suchen nach";
inline constexpr std::string_view kPairReplacementColumn = "Ersetzen durch";
inline constexpr std::string_view kPairPatternColumn = "Muster";
inline constexpr std::string_view kPairAddCaption = "&Neu";
inline constexpr std::string_view kPairRemoveCaption = "&Entfernen";
inline constexpr std::string_view kPairUpCaption = "Nach &oben";
inline constexpr std::string_view kPairDownCaption = "Nach &unten";
inline constexpr std::string_view kPairImportCaption = "&Importieren ...";
inline constexpr std::string_view kPairExportCaption = "E&xportieren ...";
inline constexpr std::string_view kPairOkCaption = "OK";
inline constexpr std::string_view kPairCancelCaption = "Abbrechen";
inline constexpr std::string_view kPairTableToolTip =
    "Doppelklick oder F2 bearbeitet eine Zelle; Umschalt+Eingabe fügt einen Zeilenumbruch ein, "
    "Strg+Tab einen Tabulator";
inline constexpr std::string_view kPairEmptySearchToolTip =
    "Der Suchtext ist leer: Geben Sie einen ein oder nehmen Sie das Häkchen weg.";
inline constexpr std::string_view kPairFileFilter =
    "Ersetzungslisten (*.txt *.tsv);;Alle Dateien (*)";
inline constexpr std::string_view kPairImportTitle = "Ersetzungsliste importieren";
inline constexpr std::string_view kPairExportTitle = "Ersetzungsliste exportieren";

// Messages of the dialog; %1 a path or a row's number, %2 a line's number or a system's text.
inline constexpr std::string_view kPairTickedEmptySearch =
    "Zeile %1 der Liste ist angekreuzt, aber ihr Suchtext ist leer.";
inline constexpr std::string_view kPairImportUnreadable =
    "Die Datei »%1« konnte nicht gelesen werden.";
inline constexpr std::string_view kPairImportMalformed =
    "Die Datei »%1« lässt sich nicht als Ersetzungsliste lesen:";
inline constexpr std::string_view kPairImportLine = "Zeile %1: %2";
inline constexpr std::string_view kPairExportFailed =
    "Die Datei »%1« konnte nicht geschrieben werden: %2";

// The settings: the rows, each as flags and its two texts, and whether the list is used.
inline constexpr std::string_view kPairListKey = "PairList";
inline constexpr std::string_view kPairListInUseKey = "PairListInUse";

}  // namespace tagfeger::messages
