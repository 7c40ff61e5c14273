// LayerData: the NGDC trackline imports (MGD77, MGD77T, MAG88T) and the gap
// marking of the ship track. All three share one frame: read a line, parse it
// into a record (a rejected line leaves no trace), write its copy line, keep
// the record for the depth fill, and turn a record with a residual anomaly
// into a datum at a cumulative great-circle distance.
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "containers/Processors.h"
#include "containers/VectorUpperState.h"
#include "kinematics/NumberFields.h"
#include "kinematics/TextLines.h"
#include "ondri/data/ImportText.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ShipTrackBuild.h"
#include "ondri/data/StringTable.h"
#include "ondri/data/TrackDepthIndex.h"
#include "ondri/data/TracklineRecords.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "platform/ui/Interaction.h"

using namespace trackline;
using shiptrack::AppendTrackDatum;
using shiptrack::NewDatum;
using shiptrack::TrackDistance;

namespace {

// Blocks of lines worked by helper threads while the calling thread goes on.
// The calling thread fills a free block and hands it over; a helper works it
// (each block once, in the order handed); the calling thread takes the blocks
// back in that order once worked and recycles each when done with it. Without
// helpers (a file of one block, or no thread to be had) the calling thread
// works each block as it hands it over.
template <class Block>
class BlockPipeline {
 public:
  using Work = void (*)(Block&, typename Block::Parser&);

  // A block a processor and two more, so that the helpers have work while
  // the calling thread fills and finishes blocks; made when first needed.
  explicit BlockPipeline(Work work)
      : work_(work), processors_(UsableProcessors()), blocks_(processors_ + 2), done_(blocks_.size()) {}
  ~BlockPipeline() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    toWork_.notify_all();
    for (std::thread& t : helpers_) t.join();
  }
  BlockPipeline(const BlockPipeline&) = delete;
  BlockPipeline& operator=(const BlockPipeline&) = delete;

  // A block to fill, or null when every block is in flight.
  Block* Free() {
    if (handed_ - recycled_ == blocks_.size()) return nullptr;
    std::unique_ptr<Block>& block = blocks_[handed_ % blocks_.size()];
    if (!block) block = std::make_unique<Block>();
    return block.get();
  }

  // Hands the block Free gave over; `last`: no block follows it.
  void Hand(Block& block, bool last) {
    if (helpers_.empty() && !triedHelpers_ && !(last && handed_ == recycled_)) StartHelpers();
    if (helpers_.empty()) {
      work_(block, parser_);
      done_[handed_++ % blocks_.size()] = true;
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++handed_;
    }
    toWork_.notify_one();
  }

  // The oldest block handed and not yet recycled, once worked; null when none.
  Block* Oldest() {
    if (recycled_ == handed_) return nullptr;
    const size_t k = recycled_ % blocks_.size();
    std::unique_lock<std::mutex> lock(mutex_);
    worked_.wait(lock, [&] { return static_cast<bool>(done_[k]); });
    return blocks_[k].get();
  }

  void Recycle() {
    std::lock_guard<std::mutex> lock(mutex_);
    done_[recycled_++ % blocks_.size()] = false;
  }

 private:
  void StartHelpers() {
    triedHelpers_ = true;
    try {
      helpers_.reserve(processors_ - 1);
      for (size_t t = 0; t + 1 < processors_; ++t) helpers_.emplace_back([this] { Help(); });
    } catch (const std::system_error&) {
      // Fewer helpers, or none: the calling thread works the blocks then.
    } catch (const std::bad_alloc&) {
    }
  }

  void Help() {
    typename Block::Parser parser;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      toWork_.wait(lock, [&] { return stop_ || taken_ < handed_; });
      if (stop_) return;
      const size_t k = taken_++ % blocks_.size();
      lock.unlock();
      work_(*blocks_[k], parser);
      lock.lock();
      done_[k] = true;
      worked_.notify_all();
    }
  }

  Work work_;
  size_t processors_;  // this thread may use; the helpers are one fewer
  typename Block::Parser parser_;  // the calling thread's, when it works blocks itself
  std::vector<std::unique_ptr<Block>> blocks_;  // a ring: block n of the import is blocks_[n % size]
  std::vector<char> done_;                      // worked and not yet recycled; under mutex_
  size_t handed_ = 0, taken_ = 0, recycled_ = 0;  // blocks so far; handed_ and taken_ under mutex_
  std::vector<std::thread> helpers_;
  bool triedHelpers_ = false;
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable toWork_, worked_;
};

// A block of the import's lines. The calling thread fills `bytes` and `ends`;
// a helper parses them into records, writes their copy lines into `copy` and
// makes each datum with its unit vector and its step from the datum before
// it in the block; the calling thread then writes the copy, keeps the
// records and appends the data, in file order. The records point into
// `bytes`, which therefore stays as it is until the block is filled again.
template <class Format>
struct LineBlock {
  using Record = typename Format::Record;
  using Parser = typename Format::Parser;
  // Small enough for a block's lines and records to stay in a core's cache
  // and for the blocks in flight to cost little memory beside the lists.
  static constexpr size_t kLines = 1024;

  std::vector<char> bytes;      // the lines' texts, one after another
  std::vector<uint32_t> ends;   // where each line ends in bytes
  std::unique_ptr<Record[]> records = std::make_unique<Record[]>(kLines);
  size_t recordCount = 0;       // the lines that parsed, in their order
  std::vector<char> isDatum;    // of each record
  std::vector<ShipTrackDatum> data;  // distances still to be set
  std::vector<Vec3> units;      // of each datum
  std::vector<double> steps;    // of each datum but the block's first, from the datum before it
  textimport::CopyBuffer copy;
  bool outOfMemory = false;
  size_t refusedLine = kLines;  // of the block, 0-based: the line whose field refused the file
  std::string fault;            // its fault, without the line

  // Takes up to kLines lines from the input; false when reading failed, or
  // when a line is too long (*fault then names it). `atEnd`: the first empty
  // line, or the end of the file, was reached.
  bool Fill(TextLineReader& input, bool& atEnd, std::string* fault) {
    bytes.clear();
    ends.clear();
    bytes.reserve(kLines * 128);
    ends.reserve(kLines);
    while (ends.size() < kLines) {
      std::string_view line;
      if (!input.TakeInPlace(line)) {
        if (!input.Next(fault)) return false;
        line = input.Line();
      }
      if (line.empty()) {
        atEnd = true;
        return true;
      }
      bytes.insert(bytes.end(), line.begin(), line.end());
      ends.push_back(static_cast<uint32_t>(bytes.size()));
    }
    return true;
  }

  // What can be done for each line apart from the others.
  static void Work(LineBlock& b, Parser& parser) {
    b.recordCount = 0;
    b.isDatum.clear();
    b.data.clear();
    b.units.clear();
    b.steps.clear();
    b.copy.clear();
    b.outOfMemory = false;
    b.refusedLine = kLines;
    try {
      uint32_t begin = 0;
      for (size_t k = 0; k < b.ends.size(); ++k) {
        const uint32_t end = b.ends[k];
        Record& rec = b.records[b.recordCount];
        const LineRead read = parser.Parse(b.bytes.data() + begin, end - begin, rec, &b.fault);
        begin = end;
        if (read == LineRead::kRefused) {
          // The file is refused: what follows does not matter.
          b.refusedLine = k;
          return;
        }
        if (read == LineRead::kPassedOver) continue;
        ++b.recordCount;
        Format::AppendCopy(rec, b.copy);
        b.copy.Append("\r\n", 2);
        ShipTrackDatum datum;
        const bool isDatum = Format::Datum(rec, datum);
        b.isDatum.push_back(isDatum);
        if (!isDatum) continue;
        const Vec3 here = GeoPoint(datum.latitude, datum.longitude).Vector();
        if (!b.units.empty()) b.steps.push_back(LayerData::GreatCircleKm(b.units.back(), here));
        b.units.push_back(here);
        b.data.push_back(datum);
      }
    } catch (const std::bad_alloc&) {
      b.outOfMemory = true;
    }
  }

  // Writes the copy, keeps the records and appends the data, after the
  // blocks before it, whose lines `linesBefore` counts (this block's lines
  // are added); false when writing or memory failed, or when a line refused
  // the file (its fault, with the line, then in *fault).
  bool Finish(io::File& copyFile, Format& format, TrackDistance& distance, int64_t& linesBefore,
              std::string* fault) {
    if (refusedLine < kLines) {
      if (fault) *fault = FieldErrorText(linesBefore + static_cast<int64_t>(refusedLine) + 1, this->fault);
      return false;
    }
    linesBefore += static_cast<int64_t>(ends.size());
    if (outOfMemory) return false;
    if (!copyFile.Write(copy.data(), copy.size())) return false;
    size_t d = 0;
    for (size_t k = 0; k < recordCount; ++k) {
      format.Keep(records[k], isDatum[k] != 0);
      if (!isDatum[k]) continue;
      ShipTrackDatum& datum = data[d];
      datum.distance = distance.Next(units[d], d == 0 ? nullptr : &steps[d - 1]);
      ++d;
      if (!AppendTrackDatum(datum)) return false;
    }
    return true;
  }
};

// The frame of all three imports. Format supplies Record, Parser (a default-
// constructed object of each thread whose Parse(line, length, rec, fault)
// parses a line into a LineRead), AppendCopy(rec, out), Reserve(records),
// Datum(rec, datum) (false: no residual) and Keep(rec, datum) (whether it
// gave one). Lines are parsed and their copy lines made on all cores, block
// by block; the copy is written, and the records kept and appended, on the
// calling thread in file order. A failed write (or flush) ends the import
// with false all the same, as does a line that refuses the file (with its
// fault). Once the data ended at an empty line, the lines of text after it
// are counted into *unread.
template <class Format>
bool ImportLines(io::File& input, io::File& copy, Format& format, std::string* fault, UnreadLines* unread) {
  using Block = LineBlock<Format>;
  const int64_t size = input.Size();
  if (size > 0) format.Reserve(static_cast<size_t>(size / 100));  // lines of 100 bytes or more
  TextLineReader lines(input);
  TrackDistance distance;
  int64_t linesBefore = 0;
  BlockPipeline<Block> pipeline(&Block::Work);
  bool atEnd = false;
  // A line too long ends the filling; the lines before it are worked first,
  // so that the first fault of the file is the one told.
  std::string tooLong;
  for (;;) {
    // Keep the helpers fed first; take the worked blocks back when every
    // block is in flight.
    Block* free = atEnd ? nullptr : pipeline.Free();
    if (free) {
      if (!free->Fill(lines, atEnd, &tooLong)) {
        if (tooLong.empty()) return false;
        atEnd = true;
      }
      pipeline.Hand(*free, atEnd);
      continue;
    }
    Block* worked = pipeline.Oldest();
    if (!worked) break;
    if (!worked->Finish(copy, format, distance, linesBefore, fault)) return false;
    pipeline.Recycle();
  }
  if (!tooLong.empty()) {
    if (fault) *fault = tooLong;
    return false;
  }
  if (!lines.CountUnread(unread)) return false;
  // Flushed here, so that a disk that fills up on the copy's last lines fails
  // the import instead of surfacing only when the caller closes the file.
  return copy.Flush();
}

// A parser of the TAB-separated formats, whose parse functions read
// NUL-terminated text.
template <class Record, LineRead (*ParseLine)(const char*, Record&, std::string*)>
struct TerminatedParser {
  std::string text;  // its room kept from line to line
  LineRead Parse(const char* line, uint32_t length, Record& r, std::string* fault) {
    text.assign(line, length);
    return ParseLine(text.c_str(), r, fault);
  }
};

// A record's datum at its position and time, with the given depth, total
// field and anomaly.
template <class Record>
ShipTrackDatum DatumOf(const Record& r, double depth, double totalField, double anomaly) {
  ShipTrackDatum d = NewDatum(r.longitude, r.latitude);
  d.depth = depth;
  d.totalField = totalField;
  d.anomaly = anomaly;
  d.year = r.year;
  d.month = r.month;
  d.day = r.day;
  d.hour = r.hour;
  return d;
}

struct Mgd77Format {
  using Record = Mgd77Record;
  struct Parser {
    static LineRead Parse(const char* line, uint32_t length, Record& r, std::string* fault) {
      return ParseMgd77Line(line, length, r, fault);
    }
  };
  TrackDepthIndex records;
  void Reserve(size_t n) { records.Reserve(n); }
  static void AppendCopy(const Record& r, textimport::CopyBuffer& out) { AppendMgd77Copy(r, out); }
  void Keep(const Record& r, bool datum) { records.Add(datum, r.longitude, r.latitude, r.depth); }
  static bool Datum(const Record& r, ShipTrackDatum& d) {
    if (r.residual == kMissing5) return false;
    d = DatumOf(r, r.depth, r.totalField1, r.residual);
    return true;
  }
};

struct Mgd77tFormat {
  using Record = Mgd77tRecord;
  using Parser = TerminatedParser<Record, ParseMgd77tLine>;
  TrackDepthIndex records;
  void Reserve(size_t n) { records.Reserve(n); }
  static void AppendCopy(const Record& r, textimport::CopyBuffer& out) { AppendMgd77tCopy(r, out); }
  void Keep(const Record& r, bool datum) { records.Add(datum, r.longitude, r.latitude, r.corrDepth); }
  static bool Datum(const Record& r, ShipTrackDatum& d) {
    if (r.magRes == kMissing5) return false;
    d = DatumOf(r, r.corrDepth, r.magTot, r.magRes);
    return true;
  }
};

struct Mag88tFormat {
  using Record = Mag88tRecord;
  using Parser = TerminatedParser<Record, ParseMag88tLine>;
  static void Reserve(size_t) {}
  static void AppendCopy(const Record& r, textimport::CopyBuffer& out) { AppendMag88tCopy(r, out); }
  static void Keep(const Record&, bool) {}  // no depth fill for aeromagnetic data
  static bool Datum(const Record& r, ShipTrackDatum& d) {
    if (r.residual == kMissing5) return false;
    d = DatumOf(r, 0, Mag88tTotalField(r), r.residual);
    return true;
  }
};

}  // namespace

// Reads the records and fills the missing depths. The depth index and the copy
// buffer grow with the cruise: running out of memory fails the import like any
// other failure, leaving what was appended for the caller to clear.
template <class Format>
bool ImportTrack(io::File& input, io::File& copy, Format& format, std::string* fault, UnreadLines* unread) {
  // Started from a command, after the file dialogs painted on this thread.
  ClearVectorUpperState();
  try {
    if (!ImportLines(input, copy, format, fault, unread)) return false;
    if constexpr (requires { format.records; }) format.records.FillMissing(TrackDataList);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool LayerData::ImportMgd77(io::File& input, io::File& copy, std::string* fault, UnreadLines* unread) {
  Mgd77Format format;
  if (!ImportTrack(input, copy, format, fault, unread)) return false;
  CheckShipTrack();
  Aeromag = 0;
  return true;
}

bool LayerData::ImportMgd77t(io::File& input, io::File& copy, std::string* fault, UnreadLines* unread) {
  Mgd77tFormat format;
  if (!ImportTrack(input, copy, format, fault, unread)) return false;
  CheckShipTrack();
  Aeromag = 0;
  return true;
}

bool LayerData::ImportMag88t(io::File& input, io::File& copy, std::string* fault, UnreadLines* unread) {
  Mag88tFormat format;
  if (!ImportTrack(input, copy, format, fault, unread)) return false;
  CheckShipTrack();
  Aeromag = 1;
  return true;
}

void LayerData::CheckShipTrack() {
  if (TrackDataList.count == 0) {
    ui::Ui().BeepMessage("No magnetic data in this track", LoadStringText(kIdsProductName),
                         ui::Icon::None);
    return;
  }
  shiptrack::MarkDataGaps(TrackDataList);
}

void LayerData::ShowUnreadLines(const UnreadLines& unread) {
  if (unread.count <= 0) return;
  ui::Ui().BeepMessage(LinesNotReadText(unread), LoadStringText(kIdsProductName), ui::Icon::None);
}

std::string LayerData::NgdcCopyPath(const std::string& sourcePath, int filterIndex) {
  static const char* const prefixes[] = {"a77_", "m77t_", "m88t_"};
  if (filterIndex < 1 || filterIndex > 3) return std::string();
  const std::string folder = io::FolderPart(sourcePath);
  std::string name = io::FileNamePart(sourcePath);
  size_t cut = filterIndex == 1 ? 3 : 4;
  if (name.size() >= cut)
    name.replace(name.size() - cut, cut, "txt");
  else
    name += ".txt";  // too short to lose its extension
  return folder + prefixes[filterIndex - 1] + name;
}
