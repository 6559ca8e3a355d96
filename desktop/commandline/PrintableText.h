// desktop/PrintableText.h -- for the desktop program's error lines: outside text (an option's
// value, a line of a script file) shown so that it cannot break the line or the terminal.
#pragma once

#include <cstddef>
#include <string>

// The text with every byte outside printable ASCII written as \xNN (a backslash as \\), cut to
// about maxLength characters with "..." when longer.
std::string printableText(const std::string& text, std::size_t maxLength = 80);
// A path for a line of the log or of standard error: escaped the same way, cut only when far
// longer than any path the system takes, so what follows it on the line (the reason) stays.
std::string printablePath(const std::string& path);
