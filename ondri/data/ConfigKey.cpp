/*
 * Turns key lines into owned key-value pairs and reads numbers out of their values. Splitting is
 * left to rudova's key-line functions; NewConfigKey copies a split line into a heap object, which
 * is returned to the caller or appended to the list. KeyReal and KeyWhole use the list only to
 * find the line number for a fault.
 */
#include "ondri/data/ConfigKey.h"

#include <cstring>
#include <new>

#include "kinematics/KeyFile.h"

namespace ondri {

ConfigKey::~ConfigKey() {
  delete[] key;
  delete[] value;
}

static char* CopyText(const char* s, size_t n) {
  // The extra byte holds the NUL, so an empty text still gives a non-null copy, and null means
  // only that memory ran out.
  char* t = new (std::nothrow) char[n + 1];
  if (!t) return nullptr;
  std::memcpy(t, s, n);
  t[n] = 0;
  return t;
}

void ConfigKey::Set(const char* k, size_t kn, const char* v, size_t vn) {
  // The old texts are freed first, so k and v must not point into them.
  delete[] key;
  delete[] value;
  key = CopyText(k, kn);
  value = CopyText(v, vn);
}

namespace {

ConfigKey* NewConfigKey(const rudova::KeyLine& parts) {
  ConfigKey* c = new (std::nothrow) ConfigKey;
  if (!c) return nullptr;
  c->Set(parts.key.data(), parts.key.size(), parts.value.data(), parts.value.size());
  if (!c->key || !c->value) {
    // The destructor also frees whichever of the two copies succeeded.
    delete c;
    return nullptr;
  }
  return c;
}

rudova::KeyLineKind KindOf(bool wholeRest) {
  return wholeRest ? rudova::KeyLineKind::KeyFile : rudova::KeyLineKind::HeaderFile;
}

}  // namespace

ConfigKey* ParseConfigLine(std::string_view line, bool wholeRest) {
  return NewConfigKey(rudova::SplitKeyLine(line, KindOf(wholeRest)));
}

bool ReadConfigLines(io::File& file, List<ConfigKey>& keys, bool wholeRest, std::string* fault) {
  return rudova::ReadKeyLines(
      file, KindOf(wholeRest), [&keys](const rudova::KeyLine& line) { return AppendOwned(keys, NewConfigKey(line)); },
      fault);
}

int64_t LineOfKey(const List<ConfigKey>& keys, const char* key) {
  int64_t line = 1;
  // A node without data or key still counts as a line; of equal keys the first wins.
  for (const Node<ConfigKey>* n = keys.head; n; n = n->next, ++line)
    if (n->data && n->data->key && std::strcmp(n->data->key, key) == 0) return line;
  return 0;
}

// A value is read as a key file's value is in either program: an empty one
// is quoted as the text it is, not taken for a field the line lacks.
bool KeyReal(const List<ConfigKey>& keys, const char* key, const char* value, NumberRange range, double& out,
             std::string* fault) {
  std::string problem;
  // The list is searched for the key only after a failed read.
  return ReadNumberField(value, range, out, fault ? &problem : nullptr) ||
         LineNumbers(LineOfKey(keys, key), fault).Refuse({0, key}, problem);
}

bool KeyWhole(const List<ConfigKey>& keys, const char* key, const char* value, int32_t& out, std::string* fault) {
  std::string problem;
  return ReadIntegerField(value, out, fault ? &problem : nullptr) ||
         LineNumbers(LineOfKey(keys, key), fault).Refuse({0, key}, problem);
}

}  // namespace ondri
