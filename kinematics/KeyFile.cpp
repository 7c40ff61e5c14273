/*
 * Splits text lines into a key and a value, stores them as UTF-8 entries in a list, and looks
 * entries up as text or as numbers. ReadHeaderFile and ReadConfigKeyLines both go through
 * ReadKeyLines, which splits each line and passes the pieces on to be copied into a new entry.
 * Look-ups walk the filled list from its head, so the first of duplicate keys wins. The two
 * numeric look-ups share one routine that adds the entry's place and key to the error text.
 */
#include "kinematics/KeyFile.h"

#include <new>

#include "kinematics/TextLines.h"
#include "platform/io/File.h"
#include "platform/io/Path.h"
#include "platform/io/TextEncoding.h"

namespace rudova {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The key and the value come here separately, so one may stay as it is while the other, from the
// same line, is converted.
std::string ToUtf8(std::string_view bytes) {
  return io::IsValidUtf8(bytes) ? std::string(bytes) : io::Utf8FromWindows1252(bytes);
}

ConfigKey* NewConfigKey(const KeyLine& parts) {
  ConfigKey* entry = new (std::nothrow) ConfigKey;
  if (!entry) return nullptr;
  // The pieces are views into the caller's line; copying them here lets the entry outlive that
  // line.
  entry->key = ToUtf8(parts.key);
  entry->value = ToUtf8(parts.value);
  return entry;
}

}  // namespace

// For "  ncols = 360 x" the key spans offsets 2 to 7 and the value starts at 10: a header file
// gives "360", a key file "360 x".
KeyLine SplitKeyLine(std::string_view line, KeyLineKind kind) {
  size_t i = 0;
  const size_t n = line.size();
  while (i < n && IsBlank(line[i])) ++i;
  const size_t keyStart = i;
  while (i < n && line[i] != '=' && !IsBlank(line[i])) ++i;
  const size_t keyEnd = i;
  while (i < n && (line[i] == '=' || IsBlank(line[i]))) ++i;
  const size_t valueStart = i;
  // Only a blank ends a header value, so a later '=' belongs to it: "a = b=c" gives "b=c".
  if (kind == KeyLineKind::HeaderFile) {
    while (i < n && !IsBlank(line[i])) ++i;
  } else {
    i = n;
  }
  // Neither start can pass the end of the line, so substr never throws; a start equal to the
  // length gives an empty view.
  return KeyLine{line.substr(keyStart, keyEnd - keyStart), line.substr(valueStart, i - valueStart)};
}

bool ReadKeyLines(io::File& file, KeyLineKind kind, const std::function<bool(const KeyLine&)>& take,
                  std::string* fault) {
  TextLineReader lines(file);
  // The line arrives as a C string, so its view ends at the first NUL.
  return ReadDataLines(lines, fault, [&](const char* line, int64_t) { return take(SplitKeyLine(line, kind)); });
}

ConfigKey* ParseConfigKey(std::string_view line, KeyLineKind kind) { return NewConfigKey(SplitKeyLine(line, kind)); }

bool ReadConfigKeyLines(io::File& file, List<ConfigKey>& keys, KeyLineKind kind, std::string* fault) {
  return ReadKeyLines(file, kind, [&keys](const KeyLine& line) { return AppendOwned(keys, NewConfigKey(line)); },
                      fault);
}

std::string HeaderFilePath(std::string_view dataPath) { return io::ChangeExtension(dataPath, ".hdr"); }

bool ReadHeaderFile(const std::string& dataPath, List<ConfigKey>& keys) {
  std::string path = HeaderFilePath(dataPath);
  if (!io::FileExists(path)) return false;
  io::File file;
  if (!file.OpenRead(path)) return false;
  // No fault text is requested, so an overlong line is reported by false alone.
  return ReadConfigKeyLines(file, keys, KeyLineKind::HeaderFile);
}

namespace {

// The first entry with exactly this key and its 1-based place in the list;
// null when there is none. It walks the nodes rather than the cursor, so
// that a look-up leaves the caller's list as it was.
const ConfigKey* FindWithPlace(std::string_view key, const List<ConfigKey>& keys, int64_t& place) {
  place = 0;
  for (const Node<ConfigKey>* n = keys.head; n; n = n->next) {
    // Counted before the data is tested, so a node without data still takes up a place and the
    // later places keep matching their lines.
    ++place;
    if (n->data && n->data->key == key) return n->data;
  }
  return nullptr;
}

// Converts the value of `key` with `read`; false with *error as ConfigNumber
// says.
template <class Read>
bool ConvertConfigValue(std::string_view key, const List<ConfigKey>& keys, std::string* error, Read read) {
  int64_t place = 0;
  const ConfigKey* entry = FindWithPlace(key, keys, place);
  std::string problem;
  // A missing key leaves *error untouched; a caller that clears it first can tell a missing key
  // from a bad value.
  if (!entry) return false;
  if (read(entry->value, &problem)) return true;
  if (error) *error = FieldErrorText(place, FieldProblem(key, problem));
  return false;
}

}  // namespace

const ConfigKey* FindConfigKey(std::string_view key, const List<ConfigKey>& keys) {
  int64_t place = 0;
  return FindWithPlace(key, keys, place);
}

std::string LookupConfigValue(std::string_view key, const List<ConfigKey>& keys) {
  const ConfigKey* entry = FindConfigKey(key, keys);
  // An entry whose value is empty gives the empty text, not "0".
  return entry ? entry->value : std::string("0");
}

bool ConfigNumber(std::string_view key, const List<ConfigKey>& keys, NumberRange range, double& value,
                  std::string* error) {
  return ConvertConfigValue(key, keys, error, [&](const std::string& text, std::string* problem) {
    return ReadNumberField(text, range, value, problem);
  });
}

bool ConfigInteger(std::string_view key, const List<ConfigKey>& keys, int32_t& value, std::string* error) {
  return ConvertConfigValue(key, keys, error, [&](const std::string& text, std::string* problem) {
    return ReadIntegerField(text, value, problem);
  });
}

}  // namespace rudova
