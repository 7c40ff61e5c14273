#pragma once
// Ondri's key-value pair of a project file or a grid/image header line. Both
// texts are owned copies; a key list is an owning List<ConfigKey> that the
// caller clears. In namespace ondri so that it never meets the kinematics
// layer's key type of the same role; LayerData carries it as LayerData::ConfigKey.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "containers/List.h"
#include "kinematics/NumberFields.h"

namespace io {
class File;
}

namespace ondri {

class ConfigKey {
 public:
  ConfigKey() = default;
  virtual ~ConfigKey();
  ConfigKey(const ConfigKey&) = delete;
  ConfigKey& operator=(const ConfigKey&) = delete;

  char* key = nullptr;    // NUL-terminated; null until set
  char* value = nullptr;  // NUL-terminated; null until set

  // Replaces key and value by copies of the given texts (n bytes each).
  void Set(const char* k, size_t kn, const char* v, size_t vn);
};

// Splits one line into a new ConfigKey by the key-line grammar of both
// programs (rudova::SplitKeyLine, kinematics/KeyFile.h): the value is the rest
// of the line (wholeRest, key files) or its first word (headers). The bytes
// are kept as they stand. Null only when memory runs out.
ConfigKey* ParseConfigLine(std::string_view line, bool wholeRest);

// Appends one ConfigKey per line of the file, from where it stands up to the
// first empty line or the end of the file (rudova::ReadKeyLines). False when a
// read fails, memory runs out or a line is too long (*fault, when given, then
// names it); the keys appended so far stay (the caller clears).
bool ReadConfigLines(io::File& file, List<ConfigKey>& keys, bool wholeRest, std::string* fault = nullptr);

// The 1-based line of the first key equal to `key` (a key file gives one key
// a line, in order), or 0 when there is none. Leaves the list's cursor alone.
int64_t LineOfKey(const List<ConfigKey>& keys, const char* key);
// `value`, the value of `key` in `keys`, read as a number
// (kinematics/NumberFields.h); false with the fault, which names the key and
// its line, otherwise.
bool KeyReal(const List<ConfigKey>& keys, const char* key, const char* value, NumberRange range, double& out,
             std::string* fault);
bool KeyWhole(const List<ConfigKey>& keys, const char* key, const char* value, int32_t& out, std::string* fault);

}  // namespace ondri
