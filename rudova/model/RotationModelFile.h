#pragma once
// The rotation-model file (".rot"): one finite rotation a line, as fields
// separated by blanks and TABs: moving plate id, age (Ma), pole latitude,
// pole longitude, angle (degrees), fixed plate id, and a comment from the
// first "!" of the line. The loader, writer and validation are members of
// TRotationModelView (LoadRotationModel, SaveRotationModel,
// ValidateRotationModel); these are the pieces they share.
#include <cstdint>
#include <string>
#include <string_view>

class ModelItem;
struct RotationLine;

// The columns of the grid RotationGrid, the model's editable copy; row 0
// holds their headers "Pid", "Age", "Lat", "Lon", "Ang", "Ref" and
// "Bibliography/Comments".
enum RotationGridColumn { kPidCol = 0, kAgeCol, kLatCol, kLonCol, kAngCol, kRefCol, kCommentCol };

// Replaces every blank of the NUL-terminated string by "0", in place.
void ZeroFillSpaces(char* text);

// A plate id as the grid and the file show it: four digits, zero-filled
// (1 -> "0001", 701 -> "0701", 12345 -> "12345"). A negative id keeps its
// sign in front ("-001"), so that it reads back as the same number.
std::string PlateIdText(int32_t plateId);

// The comment of a line: from its first "!" to the end, that "!" included,
// so that a comment holding "!" itself ("!MUL ! see notes") comes back whole;
// without the blanks and TABs that end the line (they are the padding the
// writer adds after every cell); "!" when the line has none.
std::string LineComment(std::string_view line);

// A new item from the fields of a line (kinematics/RotationLine.h) and the
// line's comment; null when it cannot be allocated.
ModelItem* ParseModelItem(const RotationLine& fields, std::string_view line);
