// The German texts of the preview: its button, its dialog and the diff view.
#pragma once

#include <string_view>

namespace tagfeger::messages {

inline constexpr std::string_view kPreviewCaption = "&Vorschau";
inline constexpr std::string_view kPreviewTitle = "Vorschau";
inline constexpr std::string_view kPreviewFilesLabel = "Da&teien, die sich ändern würden:";
inline constexpr std::string_view kPreviewChangesLabel = "Än&derungen:";
inline constexpr std::string_view kPreviewFileColumn = "Datei";
inline constexpr std::string_view kPreviewCountColumn = "Ersetzungen";
inline constexpr std::string_view kPreviewReplaceCaption = "Er&setzen";
inline constexpr std::string_view kPreviewCancelCaption = "&Abbrechen";
inline constexpr std::string_view kPreviewNothing = "Keine Datei würde verändert.";
inline constexpr std::string_view kPreviewChangedSince =
    "Die Datei wurde seit der Vorschau geändert; Ersetzen liest sie neu.";
inline constexpr std::string_view kPreviewOldLineColumn = "Alt";
inline constexpr std::string_view kPreviewNewLineColumn = "Neu";
inline constexpr std::string_view kPreviewTextColumn = "Zeile";
// A file with changes unticked: %1 of its %2 replacements are made.
inline constexpr std::string_view kPreviewCountOf = "%1 von %2";
inline constexpr std::string_view kPreviewKeys =
    "Ein Klick auf eine markierte Änderung oder die Leertaste wählt sie ab oder wieder an; "
    "F8 und Umschalt+F8 gehen zur nächsten und vorigen Änderung.";
// After a run from the preview: the files saved by another program since, done whole. Then an
// empty line and one path per line.
inline constexpr std::string_view kPreviewChoicesDropped =
    "Diese Dateien wurden seit der Vorschau von einem anderen Programm gespeichert und darum aus "
    "ihrem neuen Inhalt ganz ersetzt; die abgewählten Änderungen galten für sie nicht:";

}  // namespace tagfeger::messages
