#pragma once
// Ondri's string table: the message and format texts shown by number. The
// texts are 8-bit (Windows-1252) as stored; callers convert them at the edge
// when they hold characters beyond ASCII.
#include <string>

// The text of string `id`, or an empty text when the table has no such id.
const char* LoadStringText(int id);

// The text of string `id` with its first "%s" replaced by `arg` (the argument
// is never read as a format, so a path with '%' in it is shown as it is).
std::string FormatStringText(int id, const std::string& arg);

// The text of string `id` in UTF-8, as windows show it.
std::string LoadStringUtf8(int id);

// The product word, caption of every message box of Ondri.
inline constexpr int kIdsProductName = 403;
