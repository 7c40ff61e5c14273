#pragma once
// Text outputs of the modelling window: the table of the measured and the
// model anomaly side by side. (The crossing-points file is the engine's:
// ModelEngine::WriteCrossingPoints.) Plain 8-bit text, lines ended by CR LF.
#include <string>

#include "containers/List.h"
#include "ondri/model/ModelRecords.h"

// A title line, then row i of both curves: measured distance and anomaly,
// model distance and anomaly; a curve that has run out leaves its columns
// out. The rows pair the curves by position, not by distance.
std::string ProfileTableText(List<ProfilePoint>& observed, List<ProfilePoint>& model);

// Writes `text` to `path` whole, replacing the file; false when it cannot be
// created or a write or the close fails, with why in `error` (optional;
// io::WriteFaultText: "t.txt: No space left on device"), which the command
// shows below kIdsCannotSaveFile (CannotSaveText). A failed write leaves an
// existing file as it was.
bool WriteModelText(const std::string& path, const std::string& text, std::string* error);

// ProfileTableText written with WriteModelText.
bool WriteProfileTable(const std::string& path, List<ProfilePoint>& observed, List<ProfilePoint>& model,
                       std::string* error);
