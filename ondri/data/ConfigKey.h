#pragma once
// Ondri's key-value pair of a project file or a grid/image header line. Both
// texts are owned copies; a key list is an owning List<ConfigKey> that the
// caller clears. In namespace ondri so that it never meets the kinematics
// layer's key type of the same role; LayerData carries it as LayerData::ConfigKey.
#include <cstddef>
#include <cstdint>
#include <string>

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

// One text line of Ondri's readers into a 1024-byte buffer: the shared line
// reader (ReadTextLine) with the limit 1024. A line ends at CR (the byte after
// it is consumed whatever it is) or at a lone LF; the end of the file reads as
// an empty line; a line longer than 1023 bytes comes back in pieces of 1023.
// False on a read error.
bool ReadKeyLine(io::File& file, char* buf);

// Splits one line into a new ConfigKey: blanks and TABs skipped, the key up to
// the first '=', blank, TAB or the end; then every blank, TAB and '=' skipped;
// the value is the rest of the line (wholeRest, key files) or runs up to the
// next blank or TAB (headers). A key alone gives an empty value; a line that
// begins with '=' gives an empty key. Null only when memory runs out.
ConfigKey* ParseConfigLine(const char* line, bool wholeRest);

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
