// The German texts of the list's results column and of the commands that tick by result.
#pragma once

#include <string_view>

namespace tagfeger::messages {

inline constexpr std::string_view kResultColumnHeader = "Ergebnis";
inline constexpr std::string_view kResultChanged = "verändert";  // followed by " (N)"
inline constexpr std::string_view kResultUnchanged = "unverändert";
inline constexpr std::string_view kResultFailed = "fehlgeschlagen";  // followed by ": reason"
inline constexpr std::string_view kResultSkipped = "übergangen";     // followed by ": reason"
// After a find: the number of occurrences, then one of these; none found reads on its own.
inline constexpr std::string_view kResultFoundOne = " Fundstelle";
inline constexpr std::string_view kResultFoundMany = " Fundstellen";
inline constexpr std::string_view kResultNoneFound = "keine Fundstelle";
// The list menu's commands; their access keys are free among the menu's other items.
inline constexpr std::string_view kTickChangedItem = "Nur &veränderte ankreuzen";
inline constexpr std::string_view kTickFailedItem = "Nur fehl&geschlagene ankreuzen";

}  // namespace tagfeger::messages
