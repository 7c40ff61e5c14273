#include "kinematics/LineFields.h"

#include <string>

#include "platform/io/Numbers.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Field(std::string_view line, int32_t n) {
  size_t i = 0;
  for (int32_t k = 0; n >= 0; ++k) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (start == i) break;  // the line ended before field n
    if (k == n) return line.substr(start, i - start);
  }
  throw io::ConvertError(io::Format("Field %d missing in line \"%.*s\"", n + 1,
                                    static_cast<int>(line.size()), line.data()));
}

}  // namespace

int32_t GetIntField(std::string_view line, int32_t n) { return io::StrToInt(Field(line, n)); }

double GetFloatField(std::string_view line, int32_t n) { return io::StrToFloat(Field(line, n)); }
