#include "kinematics/RotationLine.h"

#include "platform/io/Numbers.h"

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// The order in which the fields are read: the plates first, as a reader
// that skips lines by their plate needs them, then the rotation.
constexpr int32_t kReadOrder[kRotationFields] = {0, 5, 1, 2, 3, 4};

}  // namespace

bool ParseRotationLine(std::string_view line, int64_t number, const RotationLineForm& form, RotationLine* out,
                       std::string* error, bool cut) {
  std::string_view fields[kRotationFields];
  const char* p = line.data();
  const char* const end = p + line.size();
  for (std::string_view& field : fields) {
    while (p != end && IsSeparator(*p)) ++p;
    const char* const start = p;
    while (p != end && !IsSeparator(*p)) ++p;
    field = std::string_view(start, static_cast<size_t>(p - start));
  }

  const LineNumbers read(number, error);
  double values[kRotationFields] = {};
  for (const int32_t k : kReadOrder) {
    const std::string_view text = fields[k];
    const FieldName name = form.names[k];
    if (cut) {
      // What the reader kept ends inside this field, or before it: the
      // number read would not be the one written.
      if (text.empty())
        return read.Refuse(name, io::Format("the line is too long: only its first %d characters are read",
                                            static_cast<int>(line.size())));
      if (text.data() + text.size() == end)
        return read.Refuse(name, io::Format("runs past the %d characters a line may hold", static_cast<int>(line.size())));
    }
    if (k == 0 || k == 5) {
      int32_t id = 0;
      if (!read.Integer(text, name, id)) return false;
      if (k == 0) {
        out->movingPlateId = id;
        if (id == 999 && form.plate999Unread) return true;
      } else {
        out->fixedPlateId = id;
      }
    } else if (!read.Number(text, form.ranges[k], name, values[k])) {
      return false;
    }
  }
  out->rotation = RotationRecord{values[1], values[2], values[3], values[4]};
  return true;
}
