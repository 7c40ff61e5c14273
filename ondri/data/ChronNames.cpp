/*
 * Builds the text that refuses a chron name. One pass over the scale finds the longest leading
 * part that its names share with the given one. If that part is long enough, a second pass gathers
 * the names that reach it; otherwise the text shows only the scale's first and last names.
 */
#include "ondri/data/ChronNames.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "ondri/data/StringTable.h"
#include "platform/io/Numbers.h"
#include "platform/io/TextEncoding.h"

namespace {

size_t SharedLead(std::string_view a, std::string_view b) {
  size_t n = 0;
  // The cast matters: std::tolower is undefined for a negative char, which a byte above 127 can
  // be.
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  while (n < a.size() && n < b.size() && lower(a[n]) == lower(b[n])) ++n;
  return n;
}

}  // namespace

std::string ChronNotInScaleText(std::string_view field, std::string_view name, const List<TimeScaleChron>& scale) {
  if (!scale.head) return std::string();
  const std::string shownName = io::ShownText(name);
  const std::string fieldText(field);
  size_t best = 0;
  for (const Node<TimeScaleChron>* n = scale.head; n; n = n->next) best = std::max(best, SharedLead(name, n->data->name));
  if (best < kChronStemLength)
    return io::Format(LoadStringText(kIdsChronNotInScale), fieldText.c_str(), shownName.c_str(),
                      io::ShownText(scale.head->data->name).c_str(), io::ShownText(scale.tail->data->name).c_str());
  std::vector<std::string> near;
  for (const Node<TimeScaleChron>* n = scale.head; n; n = n->next)
    if (SharedLead(name, n->data->name) == best) near.push_back(io::ShownText(n->data->name));
  std::string list;
  for (size_t k = 0; k < near.size(); ++k) {
    // Of many, the first and the last ones, "..." between.
    if (near.size() > kChronsShown && k == kChronsShown / 2) {
      list += ", ...";
      // With 20 names, k jumps from 4 to 16, so names 0 to 3 and 16 to 19 are listed.
      k = near.size() - kChronsShown / 2;
    }
    if (!list.empty()) list += ", ";
    list += near[k];
  }
  return io::Format(LoadStringText(kIdsChronsNearName), fieldText.c_str(), shownName.c_str(), list.c_str());
}
