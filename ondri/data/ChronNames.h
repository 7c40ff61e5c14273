#pragma once
// What a time scale holds around a chron name it does not hold, for the
// dialogs that refuse such a name (Global parameters, the theoretical
// profile): the field, the name and the scale's chrons whose names begin as
// it does.
#include <string>
#include <string_view>

#include "containers/List.h"
#include "ondri/data/Records.h"

// "<field>: <name> is not a chron of the time scale, which holds ..." with
// the chrons of `scale` (in its order) that share the longest leading part
// with `name`, compared without regard to case, when that part is at least
// kChronStemLength characters long (at most kChronsShown of them, the
// first and the last ones); else "... (<first chron> to <last chron>)".
// Empty for an empty scale.
std::string ChronNotInScaleText(std::string_view field, std::string_view name, const List<TimeScaleChron>& scale);

// Leading characters a name must share with chrons of the scale for them to
// be named: one letter is shared by nearly every chron ("C").
inline constexpr size_t kChronStemLength = 2;
// Chrons named at most; of more, the first and the last half of these.
inline constexpr size_t kChronsShown = 8;
