#pragma once
// Key files and grid/image header files: text lines of a key and a value,
// read up to the first empty line (or the end of the file), looked up by
// exact, case-sensitive key. The grammar of a line and the reading of the
// lines serve both programs; the rest is Rudova's. In namespace rudova so that
// Ondri's own key type of the same role (ondri::ConfigKey) can live in the
// same program.
//
// Line grammar: blanks and TABs skipped; the key runs to the first '=', blank,
// TAB or the end; then every blank, TAB and '=' is skipped; the value is the
// rest of the line in a key file (blanks included) and only its first word in
// a header file. A line without a value gives an empty value, a blank-only
// line an entry with an empty key. Lines are read whole (kinematics/TextLines.h):
// a long value is never cut, nor its tail read as a line of its own.
//
// Rudova's entries are UTF-8: a line that is valid UTF-8 stays as it is, any
// other is read as Windows-1252. Ondri keeps the bytes as they stand.
#include <functional>
#include <string>
#include <string_view>

#include "containers/List.h"
#include "kinematics/NumberFields.h"

namespace io {
class File;
}

namespace rudova {

struct ConfigKey {
  std::string key;
  std::string value;
};

enum class KeyLineKind {
  HeaderFile,  // the value is the first word after the key
  KeyFile,     // the value is the whole rest of the line
};

// The key and the value of one line, by the grammar above: views into it.
struct KeyLine {
  std::string_view key;
  std::string_view value;
};
KeyLine SplitKeyLine(std::string_view line, KeyLineKind kind);

// Reads the file's lines from where it stands up to the first empty line or
// the end of the file, handing each line's key and value to `take` in file
// order. False when a read fails, when a line is longer than the longest line
// read (*fault, when given, then names it) or when `take` answers false.
bool ReadKeyLines(io::File& file, KeyLineKind kind, const std::function<bool(const KeyLine&)>& take,
                  std::string* fault = nullptr);

// One line into a new ConfigKey; null only when memory runs out.
ConfigKey* ParseConfigKey(std::string_view line, KeyLineKind kind);

// Appends one ConfigKey per line, in file order and with duplicates, until
// the first empty line or the end of the file. False when a read fails, a
// line is too long (*fault, when given, names it) or memory runs out; the
// entries appended so far stay (the caller clears).
bool ReadConfigKeyLines(io::File& file, List<ConfigKey>& keys, KeyLineKind kind, std::string* fault = nullptr);

// The header beside a data file: its extension (within the file name) replaced
// by ".hdr", or ".hdr" appended when it has none.
std::string HeaderFilePath(std::string_view dataPath);

// Reads the header of a grid or image into `keys` (header-file lines). False
// when the header is missing, cannot be opened, or a read fails; the entries
// appended so far stay. Shows no message.
bool ReadHeaderFile(const std::string& dataPath, List<ConfigKey>& keys);

// The first entry with exactly this key, or null. Callers that require a key
// test with this, since LookupConfigValue cannot tell "0" from a missing key.
const ConfigKey* FindConfigKey(std::string_view key, const List<ConfigKey>& keys);

// The value of the first entry with exactly this key, else the text "0".
std::string LookupConfigValue(std::string_view key, const List<ConfigKey>& keys);

// The value of the first entry with exactly this key read as one field of a
// file (kinematics/NumberFields.h): one finite decimal number within `range`,
// or one decimal integer. False when the key is missing, and when its value
// is no such number, then with *error (optional) naming the line and the key:
// "line 3, ncols: '360.5' is not a valid integer value". The line is the
// entry's place in the list, which is its line when the list was read from
// one file.
bool ConfigNumber(std::string_view key, const List<ConfigKey>& keys, NumberRange range, double& value,
                  std::string* error = nullptr);
bool ConfigInteger(std::string_view key, const List<ConfigKey>& keys, int32_t& value, std::string* error = nullptr);

}  // namespace rudova
