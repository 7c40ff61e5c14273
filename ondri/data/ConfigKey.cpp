#include "ondri/data/ConfigKey.h"

#include <cstring>
#include <new>

#include "platform/io/File.h"

namespace ondri {

ConfigKey::~ConfigKey() {
  delete[] key;
  delete[] value;
}

static char* CopyText(const char* s, size_t n) {
  char* t = new (std::nothrow) char[n + 1];
  if (!t) return nullptr;
  std::memcpy(t, s, n);
  t[n] = 0;
  return t;
}

void ConfigKey::Set(const char* k, size_t kn, const char* v, size_t vn) {
  delete[] key;
  delete[] value;
  key = CopyText(k, kn);
  value = CopyText(v, vn);
}

bool ReadKeyLine(io::File& file, char* buf) {
  const size_t limit = 1024;
  size_t i = 0;
  uint8_t b;
  while (true) {
    if (!file.ReadByte(b)) {
      if (file.Failed()) return false;
      break;  // end of file ends the line
    }
    if (b == 13) {
      uint8_t after;
      if (!file.ReadByte(after) && file.Failed()) return false;
      break;
    }
    if (b == 10) break;
    buf[i++] = static_cast<char>(b);
    if (i == limit) break;  // full: the last byte is cut, the rest is the next line
  }
  buf[i < limit ? i : limit - 1] = 0;
  return true;
}

static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

ConfigKey* ParseConfigLine(const char* line, bool wholeRest) {
  const char* p = line;
  while (IsBlank(*p)) ++p;
  const char* k = p;
  while (*p && *p != '=' && !IsBlank(*p)) ++p;
  size_t kn = static_cast<size_t>(p - k);
  while (*p == '=' || IsBlank(*p)) ++p;
  const char* v = p;
  if (wholeRest) {
    p += std::strlen(p);
  } else {
    while (*p && !IsBlank(*p)) ++p;
  }
  size_t vn = static_cast<size_t>(p - v);
  ConfigKey* c = new (std::nothrow) ConfigKey;
  if (!c) return nullptr;
  c->Set(k, kn, v, vn);
  if (!c->key || !c->value) {
    delete c;
    return nullptr;
  }
  return c;
}

}  // namespace ondri
