#pragma once
// Fields of a rotation-model line: runs of blanks and TABs separate fields
// and leading ones are skipped, so "  101\t10.9  80.7" has the fields "101",
// "10.9" and "80.7". Field n is 0-based: moving plate identifier, age, pole
// latitude, pole longitude, angle, fixed plate identifier.
//
// The whole field must be one finite decimal number, read with a decimal
// point whatever the user's locale (kinematics/NumberFields.h); ranges are
// the rotation model's own rules. A missing field or a field that is no
// number throws io::ConvertError whose text names the field, "pole latitude:
// 'nan' is not a valid floating point value"; callers that load a file catch
// it and add the line.
#include <cstdint>
#include <string_view>

int32_t GetIntField(std::string_view line, int32_t n);
double GetFloatField(std::string_view line, int32_t n);
