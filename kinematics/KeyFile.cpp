#include "kinematics/KeyFile.h"

#include <new>

#include "kinematics/TextLines.h"
#include "platform/io/File.h"
#include "platform/io/Path.h"
#include "platform/io/TextEncoding.h"

namespace rudova {

namespace {

constexpr uint32_t kLineBuffer = 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string ToUtf8(std::string_view bytes) {
  return io::IsValidUtf8(bytes) ? std::string(bytes) : io::Utf8FromWindows1252(bytes);
}

}  // namespace

ConfigKey* ParseConfigKey(std::string_view line, KeyLineKind kind) {
  size_t i = 0;
  const size_t n = line.size();
  while (i < n && IsBlank(line[i])) ++i;
  size_t keyStart = i;
  while (i < n && line[i] != '=' && !IsBlank(line[i])) ++i;
  size_t keyEnd = i;
  while (i < n && (line[i] == '=' || IsBlank(line[i]))) ++i;
  size_t valueStart = i;
  if (kind == KeyLineKind::HeaderFile) {
    while (i < n && !IsBlank(line[i])) ++i;
  } else {
    i = n;
  }
  ConfigKey* entry = new (std::nothrow) ConfigKey;
  if (!entry) return nullptr;
  entry->key = ToUtf8(line.substr(keyStart, keyEnd - keyStart));
  entry->value = ToUtf8(line.substr(valueStart, i - valueStart));
  return entry;
}

bool ReadConfigKeyLines(io::File& file, List<ConfigKey>& keys, KeyLineKind kind) {
  char buf[kLineBuffer];
  while (true) {
    if (!ReadTextLine(file, buf, kLineBuffer)) return false;
    if (buf[0] == 0) return true;
    if (!AppendOwned(keys, ParseConfigKey(buf, kind))) return false;
  }
}

std::string HeaderFilePath(std::string_view dataPath) { return io::ChangeExtension(dataPath, ".hdr"); }

bool ReadHeaderFile(const std::string& dataPath, List<ConfigKey>& keys) {
  std::string path = HeaderFilePath(dataPath);
  if (!io::FileExists(path)) return false;
  io::File file;
  if (!file.OpenRead(path)) return false;
  return ReadConfigKeyLines(file, keys, KeyLineKind::HeaderFile);
}

namespace {

// The first entry with exactly this key and its 1-based place in the list;
// null when there is none. It walks the nodes rather than the cursor, so
// that a look-up leaves the caller's list as it was.
const ConfigKey* FindWithPlace(std::string_view key, const List<ConfigKey>& keys, int64_t& place) {
  place = 0;
  for (const Node<ConfigKey>* n = keys.head; n; n = n->next) {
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
