#pragma once
// Splitting paths into directory, file name and extension. Delimiters are '/', '\' and ':', so
// native paths split as well as paths written on Windows (in files made there).
#include <string>
#include <string_view>

namespace toolbox {

// "dir/App.java" -> "App": the file name without its last extension (".profile" -> "").
std::string getFilenameBody(std::string_view path);

// "C:\a\b.txt" -> "C:\a\": up to and including the last delimiter; empty when there is none.
std::string extractFilePath(std::string_view path);

// "C:\a\b.txt" -> "b.txt": after the last delimiter; the whole path when there is none.
std::string extractFileName(std::string_view path);

// "C:\a\b.txt" -> "C:\a", but "C:\b.txt" -> "C:\" and "/b.txt" -> "/": the directory without
// its trailing separator, unless that separator is the root.
std::string extractFileDir(std::string_view path);

// "c.tar.gz" -> ".gz": from the last '.' of the file name on; empty when the name has none.
std::string extractFileExt(std::string_view path);

} // namespace toolbox
