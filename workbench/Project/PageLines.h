#pragma once
// Text that the project commands put into editor pages without the typing operations of the
// control: template lines after the page's text, import lines above it.
#include <cstdint>
#include <string>
#include <vector>

class TEditor;

namespace workbench {

void AppendLines(TEditor& page, const std::vector<std::string>& lines);
// Inserts a line above the first; marks move down with their lines.
void InsertFirstLine(TEditor& page, const std::string& line);
// The kind of a project file by its extension (letter case ignored): .html is an HTML page,
// .ins an insertion file, everything else a Java source.
int32_t FileKindOf(const std::string& fileName);

} // namespace workbench
