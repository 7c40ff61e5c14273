/*
 * Loads, copies and searches colour tables. Loading reads one open file twice: the first pass
 * counts the entry lines so that the four arrays can be allocated once at their exact size, the
 * second parses each line into its slot. Failures after the opening leave through FreeColorTable,
 * so no half-filled table survives. Copying uses the same allocation step, and lookup scans the
 * entries in file order.
 */
#include "rudova/core/ColorTable.h"

#include <cstring>
#include <new>
#include <string_view>

#include "kinematics/NumberFields.h"
#include "kinematics/TextLines.h"
#include "platform/io/File.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Parses "r g b threshold ..." into entry k: four fields, each one decimal
// number (the components integers from 0 to 255); what follows the threshold
// is ignored. False with *problem naming the field that failed.
bool ParseEntry(const char* line, ColorTable* t, int32_t k, std::string* problem) {
  static const char* const kFields[4] = {"red", "green", "blue", "threshold"};
  const char* s = line;
  uint8_t rgb[3];
  double threshold = 0;
  for (int f = 0; f < 4; ++f) {
    while (IsBlank(*s)) ++s;
    const char* start = s;
    while (*s && !IsBlank(*s)) ++s;
    const std::string_view field(start, static_cast<size_t>(s - start));
    std::string why = kNoNumber;
    int32_t component = 0;
    // An empty field means the line ended early, and keeps the preset reason kNoNumber. For "255 0
    // 0" the fourth round finds nothing and the threshold is named.
    const bool ok = !field.empty() && (f < 3 ? ReadIntegerField(field, 0, 255, component, &why)
                                             : ReadNumberField(field, NumberRange::Any, threshold, &why));
    if (!ok) {
      *problem = FieldProblem(kFields[f], why);
      return false;
    }
    if (f < 3) rgb[f] = static_cast<uint8_t>(component);
  }
  // Entry k is written only after all four fields have passed. The threshold is narrowed to float,
  // the type LookupColor compares in.
  t->values[k] = static_cast<float>(threshold);
  t->red[k] = rgb[0];
  t->green[k] = rgb[1];
  t->blue[k] = rgb[2];
  return true;
}

// Gives the (empty) table its four arrays for `count` entries and the count.
// False, with the table left empty, when memory runs out.
bool AllocateEntries(ColorTable* t, int32_t count) {
  if (count > 0) {
    t->values = new (std::nothrow) float[count];
    t->red = new (std::nothrow) uint8_t[count];
    t->green = new (std::nothrow) uint8_t[count];
    t->blue = new (std::nothrow) uint8_t[count];
    // A partly allocated table can go to FreeColorTable, because delete[] on a null pointer does
    // nothing.
    if (!t->values || !t->red || !t->green || !t->blue) {
      FreeColorTable(t);
      return false;
    }
  }
  t->count = count;
  return true;
}

}  // namespace

void FreeColorTable(ColorTable* table) {
  delete[] table->values;
  delete[] table->red;
  delete[] table->green;
  delete[] table->blue;
  *table = ColorTable();
}

ColorFileResult LoadColorFile(const std::string& path, ColorTable* table, std::string* error, UnreadLines* unread) {
  if (unread) *unread = UnreadLines();
  io::File file;
  if (!file.OpenRead(path)) return ColorFileResult::CannotOpen;

  int32_t count = 0;
  std::string tooLong;
  TextLineReader counting(file);
  while (counting.Next(&tooLong) && !counting.Line().empty()) ++count;
  // *error takes the reader's text, which is empty when the failure was not an over-long line.
  if (file.Failed() || !tooLong.empty() || !counting.CountUnread(unread)) {
    FreeColorTable(table);
    if (error) *error = tooLong;
    return ColorFileResult::Corrupt;
  }

  FreeColorTable(table);
  if (!AllocateEntries(table, count)) return ColorFileResult::NoMemory;

  // Counting has moved past the entries, so parsing needs the file back at its start.
  if (!file.Seek(0)) {
    FreeColorTable(table);
    return ColorFileResult::Corrupt;
  }
  TextLineReader lines(file);
  for (int32_t k = 0; k < count; ++k) {
    if (!lines.Next() || lines.Line().empty()) break;
    std::string problem;
    if (!ParseEntry(lines.Text(), table, k, &problem)) {
      FreeColorTable(table);
      if (error) *error = FieldErrorText(k + 1, problem);
      return ColorFileResult::Corrupt;
    }
  }
  return ColorFileResult::Ok;
}

bool CopyColorTable(const ColorTable& from, ColorTable* to) {
  // `from` must not be *to itself, whose arrays are gone before the copying starts.
  FreeColorTable(to);
  if (from.count <= 0) return true;
  const int32_t n = from.count;
  if (!AllocateEntries(to, n)) return false;
  std::memcpy(to->values, from.values, n * sizeof(float));
  std::memcpy(to->red, from.red, n);
  std::memcpy(to->green, from.green, n);
  std::memcpy(to->blue, from.blue, n);
  return true;
}

uint32_t LookupColor(const ColorTable& table, float value) {
  // The first match wins: with thresholds 10, 5, 0 the value 7 skips 10 and takes 5. NaN fails
  // every comparison and falls through to 0.
  for (int32_t i = 0; i < table.count; ++i)
    if (value >= table.values[i])
      return 0xFF000000u | uint32_t(table.red[i]) << 16 | uint32_t(table.green[i]) << 8 | table.blue[i];
  return 0;
}
