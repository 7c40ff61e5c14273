#include "ondri/data/TracklineRecords.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "kinematics/NumberFields.h"
#include "kinematics/TextLines.h"
#include "ondri/data/ImportText.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/StringTable.h"
#include "platform/io/Numbers.h"

using textimport::CopyLine;
using namespace trackline;

const char* LayerData::NextTabField(const char* pos, char* dest, size_t room) {
  if (!pos || !dest || room == 0) return nullptr;
  const char* end = pos;
  while (*end && *end != '\t') ++end;
  size_t n = static_cast<size_t>(end - pos);
  if (n >= room) return nullptr;
  std::memcpy(dest, pos, n);
  dest[n] = '\0';
  return *end == '\t' ? end + 1 : end;
}

namespace {

// ---- MGD77 columns ----

// Where a numeric column lies, its marker, its scale (10^-decimals) and how
// the copy writes it ("%<width>.<prec>f").
struct ColumnLayout {
  int first, last;  // 1-based, inclusive
  bool hasMarker;
  double marker;  // or the value of a column the line ends before
  int decimals;
  int width, prec;
};

// In the order of Mgd77Column.
constexpr ColumnLayout kMgd77Numbers[] = {
    {23, 27, false, 0, 3, 5, 0},          {28, 35, false, 0, 5, 9, 5},
    {36, 44, false, 0, 5, 10, 5},         {46, 51, true, kMissing6, 4, 11, 4},
    {52, 57, true, kMissing6, 1, 8, 1},   {61, 66, true, kMissing6, 1, 8, 1},
    {67, 72, true, kMissing6, 1, 8, 1},   {73, 78, true, kMissing5, 1, 8, 1},
    {80, 84, true, kMissing4, 1, 6, 1},   {85, 90, false, 0, 0, 7, 1},
    {91, 97, true, kMissing7, 1, 9, 1},   {98, 103, true, kMissing5, 1, 7, 1},
    {104, 108, true, kMissing4, 1, 6, 1},
};
static_assert(std::size(kMgd77Numbers) == static_cast<size_t>(Mgd77Column::kCount));

// The scales, as the literals 0.1, 0.001, ... they are.
constexpr double kScale[] = {1, 0.1, 0.01, 0.001, 0.0001, 0.00001};

// ---- Eight decimal digits in one word ----
// A word holds eight ASCII characters, the first at its lowest byte: a line's
// characters are copied into and out of words as they lie in memory, which
// puts the first at the lowest byte only on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "words of digits are read and written as little-endian");

constexpr uint64_t kZeros = 0x3030303030303030ull;  // "00000000"
constexpr uint64_t kBlanks = 0x2020202020202020ull;

// Every character a digit: '0' to '9' have the high nibble 3 and stay in it
// when 6 is added.
bool AllDigits(uint64_t w) {
  return (w & 0xF0F0F0F0F0F0F0F0ull) == kZeros && ((w + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) == kZeros;
}

// The number eight digits spell: pairs, then fours, then the whole, each step
// one multiplication for all lanes.
uint64_t DigitsValue(uint64_t w) {
  w -= kZeros;
  w = w * 10 + (w >> 8);  // each even byte: a pair's value
  w = ((w & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
       ((w >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >>
      32;
  return w;
}

// The word of a number below 10^8: eight digits, zeros in front. Lanes of
// one word split by one multiplication each: into fours, pairs, digits.
constexpr uint64_t DigitsOf(uint64_t v) {
  uint64_t w = v / 10000 | (v % 10000) << 32;                  // 32-bit lanes, the first four lowest
  uint64_t q = ((w * 10486) >> 20) & 0x0000007F0000007Full;    // each lane / 100 (exact below 43699)
  w = q | (w - q * 100) << 16;                                  // 16-bit lanes
  q = ((w * 103) >> 10) & 0x000F000F000F000Full;               // each lane / 10 (exact below 179)
  return (q | (w - q * 10) << 8) | kZeros;
}

using ReadColumn = Mgd77Record::ReadColumn;

// Reads numeric column k as ReadColumn.
template <Mgd77Column k>
[[gnu::always_inline]] inline void ReadDigits(const char* columns, size_t length, ReadColumn& column) {
  constexpr ColumnLayout c = kMgd77Numbers[static_cast<int>(k)];
  constexpr int kWidth = c.last - c.first + 1;
  static_assert(kWidth > 1 && kWidth <= 9 && c.first > 8);
  column = {0, false, false};
  if (static_cast<size_t>(c.last) > length) return;
  const char* const col = columns + c.first - 1;
  const bool sign = col[0] == '+' || col[0] == '-';
  if (kWidth == 9 && !sign) return;
  column.negative = col[0] == '-';
  // The eight characters that end with the column, those before its digits
  // made zeros.
  constexpr int kUnsigned = kWidth < 9 ? 8 * (8 - kWidth) : 0;  // a column of nine is never unsigned here
  const uint64_t mine = sign ? ~0ull << (8 * (9 - kWidth)) : ~0ull << kUnsigned;
  uint64_t w;
  std::memcpy(&w, col + kWidth - 8, sizeof w);
  column.digits = (w & mine) | (kZeros & ~mine);
  column.usual = AllDigits(column.digits);
}

// The value of numeric column k as the import uses it: the marker when the
// column holds it, else the column's number times its scale; a line that
// ends before the column gives the marker, or 0. `column` as ReadDigits gave it.
template <Mgd77Column k>
[[gnu::always_inline]] inline double ValueOf(const char* columns, size_t length, const ReadColumn& column) {
  constexpr ColumnLayout c = kMgd77Numbers[static_cast<int>(k)];
  if (static_cast<size_t>(c.last) > length) return c.hasMarker ? c.marker : 0.0;
  double v;
  if (column.usual) {
    const auto units = static_cast<double>(DigitsValue(column.digits));
    v = column.negative ? -units : units;
  } else {
    // Blanks, a sign and digits to its end are an exact integer too; anything
    // else goes to the library's conversion.
    const char* const col = columns + c.first - 1;
    const char* const end = columns + c.last;
    const char* p = col;
    while (p < end && *p == ' ') ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    int64_t units = 0;
    const char* q = p;
    while (q < end && *q >= '0' && *q <= '9') units = units * 10 + (*q++ - '0');
    if (p < end && q == end)
      v = negative ? -static_cast<double>(units) : static_cast<double>(units);
    else
      v = textimport::CDouble(col, end);
  }
  if (c.hasMarker && v == c.marker) return c.marker;
  return c.decimals > 0 ? v * kScale[c.decimals] : v;
}

// printf's "%<width>.<prec>f" of a number given as its word of eight digits,
// its sign and its scale 10^-decimals (decimals <= prec), put at p: blanks,
// the sign, the integer digits without their leading zeros (one kept), the
// point, the fraction digits and zeros up to `prec`. Returns the field's end.
// Writes from p on and up to 16 bytes past the end, which what follows
// overwrites: every store goes straight to the line, none is read back.
template <int width, int prec, int decimals>
[[gnu::always_inline]] inline char* PutDigits(char* p, uint64_t digits, bool negative) {
  static_assert(width <= 16 && prec <= 6 && decimals <= prec);
  constexpr int kWhole = 8 - decimals;  // integer digits in the word
  constexpr int kTail = prec > 0 ? prec + 1 : 0;
  const uint64_t values = (digits - kZeros) | (1ull << (8 * (kWhole - 1)));
  const int zeros = __builtin_ctzll(values) / 8;  // leading zeros to drop, at most kWhole - 1
  const int n = (negative ? 1 : 0) + kWhole - zeros + kTail;
  char* const end = p + (n < width ? width : n);
  std::memcpy(p, &kBlanks, 8);
  std::memcpy(p + 8, &kBlanks, 8);
  char* const start = end - kTail - kWhole;
  // The word from its first digit shown on: what it has past the integer
  // digits the point and the fraction overwrite.
  const uint64_t shown = digits >> (8 * zeros);
  std::memcpy(start + zeros, &shown, 8);
  if (negative) start[zeros - 1] = '-';
  if constexpr (prec > 0) {
    // The fraction digits move one to the right of the point and get their zeros.
    uint64_t fraction = kZeros;
    if constexpr (decimals > 0) fraction = (digits >> (8 * kWhole)) | (kZeros << (8 * decimals));
    start[kWhole] = '.';
    std::memcpy(start + kWhole + 1, &fraction, 8);
  }
  return end;
}

// Room for a copy line whose numbers all take the fast formatting (a longer
// number makes room of its own).
constexpr size_t kMgd77CopyRoom = 1024;

// printf's "%<width>.<prec>f" of v at p in `out`; returns where the line goes
// on, with kMgd77CopyRoom bytes of room.
template <int width, int prec>
[[gnu::always_inline]] inline char* PutFixed(textimport::CopyBuffer& out, char* p, double v) {
  uint64_t r;
  if (textimport::detail::RoundScaled(v, width, prec, r) && r < 100000000)
    return PutDigits<width, prec, prec>(p, DigitsOf(r), std::signbit(v));
  if (char* end = textimport::detail::PutField(
          p, [&](char* tail) { return textimport::detail::FixedTail(tail, v, width, prec); }))
    return end;
  out.Keep(p);  // a number that the usual formatting does not take
  std::string text;
  textimport::AppendFixed(text, v, width, prec);
  out.Append(text.data(), text.size());
  return out.Room(kMgd77CopyRoom);
}

// Numeric column k of the record at p, followed by a TAB, as printf's
// "%<width>.<prec>f" of its value: the usual column straight from its digits
// (the marker as the whole number it is), any other from its value. Returns
// where the line goes on.
template <Mgd77Column k>
[[gnu::always_inline]] inline char* PutNumber(const Mgd77Record& r, const char* columns, size_t length,
                                              textimport::CopyBuffer& out, char* p) {
  constexpr ColumnLayout c = kMgd77Numbers[static_cast<int>(k)];
  const ReadColumn& column = r.read[static_cast<int>(k)];
  if (c.decimals <= c.prec && column.usual) {
    constexpr int kDecimals = c.decimals <= c.prec ? c.decimals : 0;
    if (c.hasMarker && !column.negative && column.digits == DigitsOf(static_cast<uint64_t>(c.marker)))
      p = PutDigits<c.width, c.prec, 0>(p, column.digits, false);
    else
      p = PutDigits<c.width, c.prec, kDecimals>(p, column.digits, column.negative);
  } else {
    // Rounded to fewer decimals than it has, or not the usual column.
    p = PutFixed<c.width, c.prec>(out, p, ValueOf<k>(columns, length, column));
  }
  *p++ = '\t';
  return p;
}

// How a fault names columns a..b of an MGD77 record.
std::string ColumnsName(int a, int b) { return "columns " + std::to_string(a) + "-" + std::to_string(b); }

// Columns a..b as one whole number, blanks around it allowed; blanks alone
// read 0, as the columns past the end of a short line do. False, with the
// fault, otherwise.
bool ColumnIntegerText(std::string_view text, int a, int b, int& value, std::string* fault) {
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    value = 0;
    return true;
  }
  int32_t v = 0;
  if (ReadIntegerField(text, v)) {
    value = v;
    return true;
  }
  const std::string name = ColumnsName(a, b);
  return LineNumbers(0, fault).Integer(text, {0, name.c_str()}, v);
}

// The integer of columns a..b (year, month, day, hour): digits alone, the
// usual case, read directly; else as ColumnIntegerText.
template <int a, int b>
bool ColumnInteger(const char* columns, int& value, std::string* fault) {
  const char* const p = columns + a - 1;
  int v = 0;
  for (int i = 0; i <= b - a; ++i) {
    const auto d = static_cast<unsigned>(p[i] - '0');
    if (d > 9) return ColumnIntegerText(std::string_view(p, b - a + 1), a, b, value, fault);
    v = v * 10 + static_cast<int>(d);
  }
  value = v;
  return true;
}

// ---- TAB-separated fields ----

// The fields of a TAB-separated line, taken in order. Each answers false
// when the line is not to give a record: its field does not fit (the line is
// passed over), or, `refused` then set, a numeric field is no number in its
// range (the file is refused, the fault in *fault).
struct TabLine {
  const char* pos;
  std::string* fault;
  int field = 0;  // the 1-based number of the field taken last
  bool refused = false;

  bool Text(char* dest, size_t room) {
    ++field;
    pos = LayerData::NextTabField(pos, dest, room);
    return pos != nullptr;
  }
  // An empty field takes `empty`, the format's missing value.
  bool Number(double& v, double empty, const char* name = nullptr, NumberRange range = NumberRange::Any) {
    ++field;
    char text[256];
    pos = LayerData::NextTabField(pos, text, sizeof(text));
    if (!pos) return false;
    if (!text[0]) {
      v = empty;
      return true;
    }
    refused = !LineNumbers(0, fault).Number(text, range, {field, name}, v);
    return !refused;
  }
  // A date (yyyymmdd, a whole number) or a time (hhmm with decimals of the
  // minute, a number), kept as its text: empty when the record has none.
  bool Date(char* dest, size_t room, const char* name = nullptr) {
    int32_t whole;
    return Text(dest, room) && (!dest[0] || Checked(LineNumbers(0, fault).Integer(dest, {field, name}, whole)));
  }
  bool Time(char* dest, size_t room, const char* name = nullptr) {
    double v;
    return Text(dest, room) &&
           (!dest[0] || Checked(LineNumbers(0, fault).Number(dest, NumberRange::Any, {field, name}, v)));
  }
  bool Checked(bool read) {
    refused = !read;
    return read;
  }
  // What became of the line, once `parsed` says whether every field was taken.
  LineRead Outcome(bool parsed) const {
    return parsed ? LineRead::kRecord : refused ? LineRead::kRefused : LineRead::kPassedOver;
  }
};

// Integer value of characters [a, b) of a date or time that Date or Time
// took; pieces past its end give 0.
int Piece(const char* text, size_t a, size_t b) {
  size_t n = std::strlen(text);
  return textimport::CInt(text + std::min(a, n), text + std::min(b, n));
}

// Year, month and day from a yyyymmdd text, the hour from the first two
// characters of a time text; false when the hour is 24 or more.
bool DateAndHour(const char* date, const char* time, int& year, int& month, int& day, int& hour) {
  year = Piece(date, 0, 4);
  month = Piece(date, 4, 6);
  day = Piece(date, 6, 8);
  hour = Piece(time, 0, 2);
  return hour < 24;
}

void TextOr(CopyLine& out, const char* text, int width, const char* placeholder) {
  if (text[0]) {
    out.Text(text, width);
    out.Tab();
  } else {
    out.Literal(placeholder);
  }
}

void NumberOr(CopyLine& out, double v, bool missing, int width, int prec, const char* placeholder) {
  if (missing) {
    out.Literal(placeholder);
  } else {
    out.Fixed(v, width, prec);
    out.Tab();
  }
}

// 23 blanks, "--", 23 blanks and a TAB: an empty 48-character field.
const char* const kEmpty48 = "                       --                       \t";
// 11 blanks, "--", 11 blanks and a TAB: an empty 24-character field.
const char* const kEmpty24 = "           --           \t";

}  // namespace

namespace {

// An MGD77 header holds 24 records.
constexpr int kMgd77HeaderRecords = 24;

// Data records are of type 5, or 3 in the oldest files; the header's first
// record is of type 4 and the others hold their text from column 1 on.
bool IsMgd77DataType(char column1) { return column1 == '5' || column1 == '3'; }

// Whether the lines from the one read last on open an MGD77 file: header
// records (of 80 characters, or 120 in older files) up to the first data
// record, which must hold 120 characters. False also when no data record
// follows the header; `headerOnly` then counts the header records when the
// data end right after them. `readFailed` is set when a line could not be
// read (*tooLong then says when it was too long).
bool OpensMgd77(TextLineReader& lines, bool& readFailed, int& headerOnly, std::string* tooLong) {
  for (int header = 0;; ++header) {
    const std::string_view line = lines.Line();
    const size_t n = line.size();
    if (n > 0 && IsMgd77DataType(line[0])) return n == 120;
    if (n == 0 && header > 0) headerOnly = header;
    if ((n != 80 && n != 120) || header == kMgd77HeaderRecords) return false;
    if (!lines.Next(tooLong)) {
      readFailed = true;
      return false;
    }
  }
}

}  // namespace

bool BeginsNgdcFile(io::File& input, int filterIndex, std::string* error) {
  TextLineReader lines(input);
  std::string tooLong;
  bool readFailed = !lines.Next(&tooLong);
  bool fits = true;
  int reads = 0;       // string id of what the chosen type reads
  int headerOnly = 0;  // MGD77 header records with no data record after them
  if (!readFailed && !lines.Line().empty()) {
    switch (filterIndex) {
      case 1:
        fits = OpensMgd77(lines, readFailed, headerOnly, &tooLong);
        reads = kIdsMgd77Reads;
        break;
      case 2:
        fits = lines.Line().substr(0, 10) == "SURVEY_ID\t";
        reads = kIdsMgd77tReads;
        break;
      default: break;
    }
  }
  if (!readFailed && fits) return true;
  if (error) {
    *error = LoadStringUtf8(kIdsBadImport);
    // A file that reads as another format: the user may have left the type
    // list at the wrong entry, thinking the extension would choose.
    if (!readFailed)
      *error += "\n\n" + (headerOnly > 0 ? io::Format(LoadStringText(kIdsMgd77HeaderOnly), headerOnly)
                                         : FormatStringText(kIdsNotOfChosenType, LoadStringText(reads)));
    else if (!tooLong.empty()) *error = WithDetail(*error, tooLong);
  }
  return false;
}

// The value of numeric column k of the record, as read.
template <Mgd77Column k>
double ValueOf(const Mgd77Record& r) {
  return ValueOf<k>(r.columns, r.length, r.read[static_cast<int>(k)]);
}

// Reads numeric column k into the record; false, with the fault, when the
// column lies within the line and holds no whole number (a sign and digits,
// blanks around them).
template <Mgd77Column k>
bool ReadNumericColumn(Mgd77Record& r, std::string* fault) {
  constexpr ColumnLayout c = kMgd77Numbers[static_cast<int>(k)];
  ReadColumn& column = r.read[static_cast<int>(k)];
  ReadDigits<k>(r.columns, r.length, column);
  if (column.usual || static_cast<size_t>(c.last) > r.length) return true;
  const std::string_view text(r.columns + c.first - 1, c.last - c.first + 1);
  int32_t whole;
  if (ReadIntegerField(text, whole)) return true;
  const std::string name = ColumnsName(c.first, c.last);
  return LineNumbers(0, fault).Integer(text, {0, name.c_str()}, whole);
}

template <size_t... k>
bool ReadNumericColumns(Mgd77Record& r, std::string* fault, std::index_sequence<k...>) {
  return (ReadNumericColumn<static_cast<Mgd77Column>(k)>(r, fault) && ...);
}

LineRead ParseMgd77Line(const char* line, size_t length, Mgd77Record& r, std::string* fault) {
  r.length = length;
  if (length >= 120) {
    r.columns = line;
  } else {
    std::memcpy(r.padded, line, length);
    std::memset(r.padded + length, ' ', 120 - length);
    r.columns = r.padded;
  }
  // Only data records are data: a header record (type 4, the first of the 24
  // that open a file, and the 23 after it, whose column 1 holds their text)
  // is no record of the track.
  if (!IsMgd77DataType(r.Column(1))) return LineRead::kPassedOver;
  // The hour is a number like the other columns; one that does not sort
  // before "24" passes the record over.
  if (!ColumnInteger<21, 22>(r.columns, r.hour, fault)) return LineRead::kRefused;
  const auto h0 = static_cast<unsigned char>(r.Column(21)), h1 = static_cast<unsigned char>(r.Column(22));
  if (h0 > '2' || (h0 == '2' && h1 >= '4')) return LineRead::kPassedOver;
  if (!ColumnInteger<13, 16>(r.columns, r.year, fault) || !ColumnInteger<17, 18>(r.columns, r.month, fault) ||
      !ColumnInteger<19, 20>(r.columns, r.day, fault) ||
      !ReadNumericColumns(r, fault, std::make_index_sequence<static_cast<size_t>(Mgd77Column::kCount)>()))
    return LineRead::kRefused;
  r.latitude = ValueOf<Mgd77Column::kLatitude>(r);
  r.longitude = ValueOf<Mgd77Column::kLongitude>(r);
  const LineNumbers position(0, fault);
  if (!position.InRange(r.latitude, NumberRange::Latitude, {0, "columns 28-35"}) ||
      !position.InRange(r.longitude, NumberRange::Longitude180, {0, "columns 36-44"}))
    return LineRead::kRefused;
  r.depth = ValueOf<Mgd77Column::kDepth>(r);
  r.totalField1 = ValueOf<Mgd77Column::kTotalField1>(r);
  r.residual = ValueOf<Mgd77Column::kResidual>(r);
  return LineRead::kRecord;
}

// The copy's fields in record order, each followed by a TAB but the last:
// text columns as they stand, numbers as printf's "%<width>.<prec>f" of their
// values.
void AppendMgd77Copy(const Mgd77Record& r, textimport::CopyBuffer& out) {
  char* p = out.Room(kMgd77CopyRoom);
  // Kept apart from the record: the stores to the line could alias it.
  const char* const c = r.columns;
  const size_t length = r.length;
  auto text = [&](int a, int b) {
    std::memcpy(p, c + a - 1, static_cast<size_t>(b - a + 1));
    p += b - a + 1;
    *p++ = '\t';
  };
  text(1, 1);
  text(2, 9);
  text(10, 12);
  text(13, 16);
  text(17, 18);
  text(19, 20);
  text(21, 22);
  p = PutNumber<Mgd77Column::kMinutes>(r, c, length, out, p);
  p = PutNumber<Mgd77Column::kLatitude>(r, c, length, out, p);
  p = PutNumber<Mgd77Column::kLongitude>(r, c, length, out, p);
  text(45, 45);
  p = PutNumber<Mgd77Column::kTravelTime>(r, c, length, out, p);
  p = PutNumber<Mgd77Column::kDepth>(r, c, length, out, p);
  text(58, 59);
  text(60, 60);
  p = PutNumber<Mgd77Column::kTotalField1>(r, c, length, out, p);
  p = PutNumber<Mgd77Column::kTotalField2>(r, c, length, out, p);
  p = PutNumber<Mgd77Column::kResidual>(r, c, length, out, p);
  text(79, 79);
  p = PutNumber<Mgd77Column::kDiurnal>(r, c, length, out, p);
  p = PutNumber<Mgd77Column::kSensorDepth>(r, c, length, out, p);
  p = PutNumber<Mgd77Column::kGravity>(r, c, length, out, p);
  p = PutNumber<Mgd77Column::kEotvos>(r, c, length, out, p);
  p = PutNumber<Mgd77Column::kFreeAir>(r, c, length, out, p);
  text(109, 113);
  text(114, 119);
  *p++ = c[119];
  out.Keep(p);
}

LineRead ParseMgd77tLine(const char* line, Mgd77tRecord& r, std::string* fault) {
  TabLine t{line, fault};
  bool ok = t.Text(r.surveyId, sizeof r.surveyId) && t.Text(r.timeZone, sizeof r.timeZone) &&
            t.Date(r.date, sizeof r.date, "DATE") && t.Time(r.time, sizeof r.time, "TIME") &&
            t.Number(r.latitude, 0, "LAT", NumberRange::Latitude) &&
            t.Number(r.longitude, 0, "LON", NumberRange::Longitude180) &&
            t.Text(r.posType, sizeof r.posType) && t.Text(r.navQualco, sizeof r.navQualco) &&
            t.Number(r.batTtime, kMissing6, "BAT_TTIME") && t.Number(r.corrDepth, kMissing6, "CORR_DEPTH") &&
            t.Text(r.batCpco, sizeof r.batCpco) && t.Text(r.batTypco, sizeof r.batTypco) &&
            t.Text(r.batQualco, sizeof r.batQualco) && t.Number(r.magTot, kMissing6, "MAG_TOT") &&
            t.Number(r.magTot2, kMissing6, "MAG_TOT2") && t.Number(r.magRes, kMissing5, "MAG_RES") &&
            t.Text(r.magRessen, sizeof r.magRessen) && t.Number(r.magDicorr, kMissing4, "MAG_DICORR") &&
            t.Number(r.magSdepth, kMissing4, "MAG_SDEPTH") && t.Text(r.magQualco, sizeof r.magQualco) &&
            t.Number(r.graObs, kMissing7, "GRA_OBS") && t.Number(r.eotvos, kMissing5, "EOTVOS") &&
            t.Number(r.freeAir, kMissing4, "FREEAIR") && t.Text(r.graQualco, sizeof r.graQualco) &&
            t.Text(r.lineId, sizeof r.lineId) && t.Text(r.pointId, sizeof r.pointId);
  return t.Outcome(ok && DateAndHour(r.date, r.time, r.year, r.month, r.day, r.hour));
}

// The date, time and position columns the TAB formats share, each followed by a TAB.
template <class Record>
void WhenAndWhere(CopyLine& out, const Record& r) {
  out.Text(r.date, 8);
  out.Tab();
  out.Text(r.time, 9);
  out.Tab();
  out.Fixed(r.latitude, 10, 6);
  out.Tab();
  out.Fixed(r.longitude, 11, 6);
  out.Tab();
}

void AppendMgd77tCopy(const Mgd77tRecord& r, textimport::CopyBuffer& text) {
  CopyLine out(text);
  out.Text(r.surveyId, 24);
  out.Tab();
  out.Text(r.timeZone, 3);
  out.Tab();
  WhenAndWhere(out, r);
  TextOr(out, r.posType, 1, "-\t");
  TextOr(out, r.navQualco, 1, "-\t");
  NumberOr(out, r.batTtime, r.batTtime == kMissing6, 7, 4, "   -   \t");
  NumberOr(out, r.corrDepth, r.corrDepth == kMissing6, 5, 0, "  -  \t");
  TextOr(out, r.batCpco, 2, "--\t");
  TextOr(out, r.batTypco, 1, "-\t");
  TextOr(out, r.batQualco, 1, "-\t");
  NumberOr(out, r.magTot, r.magTot == kMissing6, 5, 0, "  -  \t");
  NumberOr(out, r.magTot2, r.magTot2 == kMissing6, 5, 0, "  -  \t");
  NumberOr(out, r.magRes, r.magRes == kMissing5, 4, 1, " -- \t");
  TextOr(out, r.magRessen, 1, "-\t");
  NumberOr(out, r.magDicorr, r.magDicorr == kMissing4, 5, 2, "  -  \t");
  NumberOr(out, r.magSdepth, r.magSdepth == kMissing4, 7, 1, "   -   \t");
  TextOr(out, r.magQualco, 1, "-\t");
  NumberOr(out, r.graObs, r.graObs == kMissing7, 9, 1, "    -    \t");
  NumberOr(out, r.eotvos, r.eotvos == kMissing5, 7, 1, "   -   \t");
  NumberOr(out, r.freeAir, r.freeAir == kMissing4, 6, 1, "  -  \t");
  TextOr(out, r.graQualco, 1, "-\t");
  TextOr(out, r.lineId, 48, kEmpty48);
  if (r.pointId[0])
    out.Text(r.pointId, 48);  // the line ends with the value
  else
    out.Literal(kEmpty48);
}

LineRead ParseMag88tLine(const char* line, Mag88tRecord& r, std::string* fault) {
  TabLine t{line, fault};
  bool ok = t.Text(r.name, sizeof r.name) && t.Date(r.date, sizeof r.date) &&
            t.Time(r.time, sizeof r.time) && t.Number(r.latitude, 0, nullptr, NumberRange::Latitude) &&
            t.Number(r.longitude, 0, nullptr, NumberRange::Longitude180) && t.Number(r.lengthFeet[0], 0) &&
            t.Number(r.lengthFeet[1], 0) && t.Number(r.lengthFeet[2], 0) &&
            t.Text(r.text9, sizeof r.text9) && t.Text(r.text10, sizeof r.text10) &&
            t.Text(r.text11, sizeof r.text11) && t.Number(r.value12, 0) &&
            t.Text(r.text13, sizeof r.text13) && t.Number(r.totalField14, kMissing6) &&
            t.Number(r.totalField15, kMissing6) && t.Number(r.residual, kMissing5);
  for (int k = 0; ok && k < 6; ++k) ok = t.Number(r.values17[k], 0);
  ok = ok && t.Number(r.value23, kMissing4) && t.Number(r.value24, 0) &&
       t.Text(r.text25, sizeof r.text25);
  return t.Outcome(ok && DateAndHour(r.date, r.time, r.year, r.month, r.day, r.hour));
}

void AppendMag88tCopy(const Mag88tRecord& r, textimport::CopyBuffer& text) {
  CopyLine out(text);
  const char* const none8 = "   --   \t";
  out.Text(r.name, 24);
  out.Tab();
  WhenAndWhere(out, r);
  for (double feet : r.lengthFeet) NumberOr(out, feet * 0.3048, feet == 0, 8, 2, none8);
  TextOr(out, r.text9, 1, "-\t");
  TextOr(out, r.text10, 48, kEmpty48);
  TextOr(out, r.text11, 24, kEmpty24);
  NumberOr(out, r.value12, r.value12 == 0, 8, 2, none8);
  TextOr(out, r.text13, 1, "-\t");
  NumberOr(out, r.totalField14, r.totalField14 == kMissing6, 8, 2, "  -  \t");
  NumberOr(out, r.totalField15, r.totalField15 == kMissing6, 8, 2, "  -  \t");
  NumberOr(out, r.residual, r.residual == kMissing5, 7, 2, " -- \t");
  for (double v : r.values17) NumberOr(out, v, v == 0, 8, 2, none8);
  NumberOr(out, r.value23, r.value23 == kMissing4, 5, 2, "  -  \t");
  NumberOr(out, r.value24, r.value24 == 0, 8, 2, none8);
  TextOr(out, r.text25, 1, "-\t");
}

double Mag88tTotalField(const Mag88tRecord& r) {
  return r.totalField15 == 0 ? r.totalField14 : r.totalField15;
}
