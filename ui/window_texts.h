// The German texts of the main window: captions, tooltips and the messages of its own
// commands. Used exactly as written; "\r" is the single carriage return that breaks a line.
#pragma once

#include <string_view>

namespace tagfeger::messages {

// Frames and labels.
inline constexpr std::string_view kFrame1Caption = "Kandidaten für Suchen und Ersetzen ...";
inline constexpr std::string_view kFrame2Caption = "Steuerung";
inline constexpr std::string_view kSearchInLabel = "Suche in";

// Inputs.
inline constexpr std::string_view kModeTextCaption = "&Text";
inline constexpr std::string_view kModeHtmlCaption = "&HTML";
inline constexpr std::string_view kModeTextHtmlCaption = "Te&xt+HTML     nach";
// Under the sentence: only what a browser shows as text, never code, comments or scripts.
inline constexpr std::string_view kModeVisibleCaption = "Si&chtbarer Text";
inline constexpr std::string_view kSameCaseCaption =
    "bei gleicher &Schreibweise            und ersetze durch";
// The design caption of the proximity box, replaced at start by the radius caption.
inline constexpr std::string_view kNearDesignCaption = "falls in der Nähe (100 Zeichen)  von ";
inline constexpr std::string_view kNearCaptionBefore = "falls in der Nähe (Umkreis: ";
inline constexpr std::string_view kNearCaptionAfter = " Z.)  von";
inline constexpr std::string_view kSearchToolTip = "Geben Sie hier den zu suchenden Text ein ...";
inline constexpr std::string_view kReplaceToolTip =
    "Geben Sie hier den Text ein, durch den der gesuchte ersetzt werden soll ...";
inline constexpr std::string_view kNearToolTip =
    "Tragen Sie hier ggf. ein weiteres Suchkriterium ein ...";

// The drop-down of texts used before beside each text box, and what the settings keep it under.
inline constexpr std::string_view kHistoryToolTip =
    "Zuletzt verwendete Texte (Alt+Nach-unten); Entf löscht den markierten Eintrag aus der Liste";
inline constexpr std::string_view kHistoryEmpty = "Noch keine Texte verwendet";
inline constexpr std::string_view kSearchHistoryKey = "SearchHistory";
inline constexpr std::string_view kReplaceHistoryKey = "ReplaceHistory";
inline constexpr std::string_view kNearHistoryKey = "NearHistory";

// Buttons, by their index in Btn.
inline constexpr std::string_view kClearListCaption = "Liste l&öschen";   // 0
inline constexpr std::string_view kSelectAllCaption = "&Alle auswählen";  // 1
inline constexpr std::string_view kSelectNoneCaption = "&Keine Auswahl";  // 2
inline constexpr std::string_view kInvertCaption = "Auswahl &umkehren";   // 3
inline constexpr std::string_view kOpenLogCaption = "&Log öffnen";        // 4
inline constexpr std::string_view kDeleteLogCaption = "&Log l&öschen";    // 5
inline constexpr std::string_view kOpenOptionsCaption = "&Opt. öffnen";   // 6
inline constexpr std::string_view kReplaceCaption = "Er&setzen";          // 8
inline constexpr std::string_view kEndCaption = "&Ende";                  // 9
inline constexpr std::string_view kHelpCaption = "&Hilfe";                // 10
inline constexpr std::string_view kInfoCaption = "&Info";                 // 25
inline constexpr std::string_view kUndoCaption = "&Rückgängig";           // 27
// "Er&setzen" shares its access key with "bei gleicher &Schreibweise"; the run has a key of its
// own, which works in the text boxes too.
inline constexpr std::string_view kReplaceButtonToolTip =
    "Ersetzt in den angekreuzten Dateien (Strg+Eingabe)";
// The check box of the added row, and its key in the settings ("1" ticked, "0" not).
inline constexpr std::string_view kKeepDateCaption = "Datum &beibehalten";
inline constexpr std::string_view kKeepDateKey = "KeepDate";
inline constexpr std::string_view kWholeWordsCaption = "Ganze &Wörter";
inline constexpr std::string_view kWholeWordsKey = "WholeWords";
// The switch that reads the search text as a pattern (a regular expression), beside whole
// words; its key in the settings, as above.
inline constexpr std::string_view kPatternCaption = "Such&muster";
inline constexpr std::string_view kPatternToolTip =
    "Der Suchtext ist ein regulärer Ausdruck (PCRE2); in der Ersetzung steht $1 für die erste "
    "Gruppe in Klammern und $0 für den ganzen Fund.";
inline constexpr std::string_view kPatternKey = "Pattern";
// Keep-case, the row under whole words, usable while letter case is ignored; its key in the
// settings, as above. Its access key is free among the window's controls ("&Ende" has the e).
inline constexpr std::string_view kKeepCaseCaption = "Groß-/Klei&nschreibung erhalten";
inline constexpr std::string_view kKeepCaseToolTip =
    "Die Ersetzung übernimmt die Schreibweise jedes Fundes: ganz in Großbuchstaben, ganz in "
    "Kleinbuchstaben oder mit großem Anfangsbuchstaben; ein anders geschriebener Fund bekommt "
    "sie wie eingegeben. Nicht zusammen mit »bei gleicher Schreibweise«.";
inline constexpr std::string_view kKeepCaseKey = "KeepCase";

// Log and options commands.
inline constexpr std::string_view kFallbackLogName = "Application.log";
inline constexpr std::string_view kEditorFailedBefore = "Der Editor konnte die Datei »";
inline constexpr std::string_view kEditorFailedAfter = "« nicht öffnen.";
inline constexpr std::string_view kDeleteLogQuestion =
    "Soll die Protokolldatei wirklich gelöscht werden?";
inline constexpr std::string_view kDeleteFailedBefore = "Die Datei »";
inline constexpr std::string_view kDeleteFailedAfter = "« konnte nicht gelöscht werden.";
inline constexpr std::string_view kNoLogYetBefore =
    "Es wurde noch kein Ersetzen protokolliert: Die Protokolldatei »";
inline constexpr std::string_view kNoLogYetAfter = "« gibt es noch nicht.";
inline constexpr std::string_view kNoEditorBefore = "Für die Datei »";
inline constexpr std::string_view kNoEditorAfter =
    "« ist kein Texteditor eingerichtet.\rBitte richten Sie in Ihrer Arbeitsumgebung ein "
    "Standardprogramm für Textdateien ein oder setzen Sie die Umgebungsvariable VISUAL oder "
    "EDITOR.";
// The list's menu and what it starts.
inline constexpr std::string_view kOpenInEditorItem = "Im &Editor öffnen";
inline constexpr std::string_view kOpenInBrowserItem = "Im &Browser öffnen";
inline constexpr std::string_view kOpenFolderItem = "Enthaltenden &Ordner öffnen";
inline constexpr std::string_view kAddFilesItem = "&Dateien hinzufügen ...";
inline constexpr std::string_view kAddFolderItem = "O&rdner hinzufügen ...";
inline constexpr std::string_view kRemoveRowsItem = "Aus der Liste ent&fernen";
inline constexpr std::string_view kAddFilesTitle = "Dateien hinzufügen";
inline constexpr std::string_view kAddFolderTitle = "Ordner hinzufügen";
inline constexpr std::string_view kBrowserFailedBefore = "Für die Datei »";
inline constexpr std::string_view kBrowserFailedAfter =
    "« konnte kein Webbrowser gestartet werden.";
inline constexpr std::string_view kFolderFailedBefore = "Der Ordner »";
inline constexpr std::string_view kFolderFailedAfter =
    "« konnte nicht geöffnet werden: Es ist kein Dateimanager eingerichtet.";
inline constexpr std::string_view kOptionsNotCreatedBefore = "Die Datei »";
inline constexpr std::string_view kOptionsNotCreatedAfter = "« konnte nicht angelegt werden: ";

// The first-start warning: one template whose paragraphs are separated by two "\n" escapes;
// the feedback address goes between its two parts.
inline constexpr std::string_view kFirstStartWarningBefore =
    "BITTE UNBEDINGT LESEN - dieser Dialog erscheint nur ein einziges Mal!\\n\\n"
    "Dieses Programm wurde nach bestem Wissen und Gewissen programmiert und vor seiner "
    "Veröffentlichung vollständig getestet. Eventuelle Fehler können daher weitestgehend "
    "ausgeschlossen werden.\\n\\n"
    "Aber: Eine 100%ige Garantie auf Fehlerlosigkeit kann jedoch kein ehrlicher "
    "Software-Entwickler geben.\\n\\n"
    "Daher sollten Sie VOR den ersten Versuchen mit diesem Utility unbedingt ein Backup der zu "
    "bearbeitenden Dateien machen - denn sicher ist sicher :-)\\n\\n"
    "Bitte beherzigen Sie diesen Vorschlag, auch wenn sich die letzten Läufe mit der "
    "Schaltfläche »Rückgängig« (bzw. mit tagfeger-cli --undo) zurücknehmen lassen, solange "
    "die Dateien seither nicht geändert wurden.\\n\\n"
    "Eventuelle Fragen und Anregungen zu diesem Produkt werden unter der E-Mail-Adresse ";
inline constexpr std::string_view kFirstStartWarningAfter = " gerne angenommen.";

// Message-box buttons.
inline constexpr std::string_view kButtonOk = "OK";
inline constexpr std::string_view kButtonCancel = "Abbrechen";
inline constexpr std::string_view kButtonYes = "&Ja";
inline constexpr std::string_view kButtonNo = "&Nein";

}  // namespace tagfeger::messages
