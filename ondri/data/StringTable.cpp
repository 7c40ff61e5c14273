#include "ondri/data/StringTable.h"

namespace {

struct StringEntry {
  int id;
  const char* text;
};

// One entry per id, in any order.
constexpr StringEntry kStrings[] = {
    {403, "Ondri"},
    {32524, "Error: Header file %s cannot be found"},
    {32551, "Error: Unable to read file %s"},
    {32592, "Insufficient Memory"},
};

}  // namespace

const char* LoadStringText(int id) {
  for (const StringEntry& e : kStrings)
    if (e.id == id) return e.text;
  return "";
}

std::string FormatStringText(int id, const std::string& arg) {
  std::string text = LoadStringText(id);
  size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, arg);
  return text;
}
