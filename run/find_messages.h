// The German texts of a find, used exactly as written.
#pragma once

#include <string_view>

namespace tagfeger::messages {

inline constexpr std::string_view kFindRunning = "Suche läuft ...";
// The end of a find: before + occurrences + (one or many) + kFindIn + files + (one or many)
// + ".", e.g. "Suche beendet: 3 Fundstellen in 2 Dateien.", "Suche beendet: 1 Fundstelle in
// 1 Datei.". A find that a stop request ended says kFindStoppedBefore instead.
inline constexpr std::string_view kFindFinishedBefore = "Suche beendet: ";
inline constexpr std::string_view kFindStoppedBefore = "Suche gestoppt: ";
inline constexpr std::string_view kFindOccurrence = " Fundstelle";
inline constexpr std::string_view kFindOccurrences = " Fundstellen";
inline constexpr std::string_view kFindIn = " in ";
inline constexpr std::string_view kFindFile = " Datei";
inline constexpr std::string_view kFindFiles = " Dateien";
// Added before the final "." when files could not be searched: before + count + after.
inline constexpr std::string_view kFindFailedBefore = "; ";
inline constexpr std::string_view kFindFailedAfter = " nicht durchsuchbar";

}  // namespace tagfeger::messages
