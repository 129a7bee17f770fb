#pragma once
// The build batch `redirector.bat` in the temporary directory T: a sh script that runs javac on
// the preprocessed copy T/<B>.java, writes javac's exit status into a file, and then makes the
// marker ERROR.ntk, the copy of the batch's standard error, appear at once (copied under a
// temporary name, then renamed). Every value from a setting or a file name is single-quoted; a
// value with a line break is refused.
#include "editor/settings/TVars.h"
#include "workbench/Core/ShellQuoted.h"

#include <string>
#include <string_view>
#include <vector>

namespace build {

// The fixed names of the compile road's files in the temporary directory.
namespace files {
inline constexpr std::string_view Batch = "redirector.bat";
inline constexpr std::string_view ErrorOutput = "ERROR.tmp";   // the batch's standard error (redirector)
inline constexpr std::string_view Marker = "ERROR.ntk";        // appears when the batch has ended
inline constexpr std::string_view MarkerPart = "ERROR.ntk.part";
inline constexpr std::string_view ExitStatus = "javac.status";
inline constexpr std::string_view NoWriteDirectory = "nowrite"; // the classes of "No write" compiles
} // namespace files

struct CompileBatch {
    std::string KitDirectory;     // javac is <kit>/bin/javac
    std::string TempDirectory;    // T; the copy T/<SourceName> is compiled
    std::string SourceName;       // "<B>.java"
    TCompilerOptionsRec Options;
    std::string Classpath;
    std::string OutputDirectory;
    std::string HeaderDirectory;  // not empty: JNI headers go there (javac -h)

    std::string CopyPath() const;
    std::string BatchPath() const;
};

// javac's arguments after its path: English messages, no annotation processors, the copy's
// encoding (UTF-8), the chosen flags that javac 17 still has, the class path, the output
// directory (a scratch directory in T for "No write"), the header directory, the copy.
std::vector<std::string> JavacArguments(const CompileBatch& batch);

// The batch's text. Throws platform::FileError when a value holds a line break.
std::string CompileBatchText(const CompileBatch& batch);
// Writes the batch atomically; throws platform::FileError.
void WriteCompileBatch(const CompileBatch& batch);

} // namespace build
