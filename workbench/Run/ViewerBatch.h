#pragma once
// The applet viewer's batch Viewer.bat in the temporary directory T, three sh lines: the class
// path exported as CLASSPATH, the viewer started in place of the shell on the page's address,
// and exit. Every value is single-quoted; a value with a line break is refused.
#include <string>
#include <string_view>

namespace run {

inline constexpr std::string_view ViewerBatchName = "Viewer.bat";

struct ViewerBatch {
    std::string Classpath;
    std::string KitDirectory; // the viewer runs on <kit>/bin/java
    std::string PageUrl;
};

// The batch's text. Throws platform::FileError (naming batchPath) when a value holds a line
// break.
std::string ViewerBatchText(const ViewerBatch& batch, const std::string& batchPath);
// Writes the batch atomically; throws platform::FileError.
void WriteViewerBatchFile(const ViewerBatch& batch, const std::string& batchPath);

} // namespace run
