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

}  // namespace tagfeger::messages
