#pragma once
// Ondri's key-value pair of a project file or a grid/image header line. Both
// texts are owned copies; a key list is an owning List<ConfigKey> that the
// caller clears. In namespace ondri so that it never meets the kinematics
// layer's key type of the same role; LayerData carries it as LayerData::ConfigKey.
#include <cstddef>
#include <cstdint>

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

// One text line of a key file: the line ends at CR (the byte after it is
// consumed whatever it is) or at a lone LF; the end of the file reads as an
// empty line. A line longer than 1023 bytes is cut there and its rest reads as
// the next line. `buf` must hold 1024 bytes; the line is NUL-terminated in it.
// False on a read error.
bool ReadKeyLine(io::File& file, char* buf);

// Splits one line into a new ConfigKey: blanks and TABs skipped, the key up to
// the first '=', blank, TAB or the end; then every blank, TAB and '=' skipped;
// the value is the rest of the line (wholeRest, key files) or runs up to the
// next blank or TAB (headers). A key alone gives an empty value; a line that
// begins with '=' gives an empty key. Null only when memory runs out.
ConfigKey* ParseConfigLine(const char* line, bool wholeRest);

}  // namespace ondri
