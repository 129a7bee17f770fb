/*
 * Turns a CompileBatch record into the shell script that compiles one source, and writes it to
 * disk. JavacArguments builds the argument list; CompileBatchText refuses line breaks, quotes what
 * the shell might interpret and adds the steps that report the outcome. The compile road also
 * hashes the argument list into a page's stamp, so a changed option or path makes the page count
 * as not compiled.
 */
#include "workbench/Build/CompileBatch.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"

namespace build {

namespace {

bool holdsLineBreak(std::string_view value)
{
    return value.find_first_of("\r\n") != std::string_view::npos;
}

std::string inTemp(const CompileBatch& batch, std::string_view name)
{
    return platform::joinPath(batch.TempDirectory, name);
}

// A word the shell takes as it stands (the fixed flags); anything else is quoted.
bool plainWord(std::string_view word)
{
    // The slash is not in the list, so "-encoding" stays bare while "/tmp/w/A.java" gets quoted.
    // An empty word must be quoted as well: an empty class path would otherwise vanish, and
    // -classpath would take "-d" as its value.
    return !word.empty() &&
           word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.=:-") ==
               std::string_view::npos;
}

} // namespace

std::string CompileBatch::CopyPath() const
{
    return platform::joinPath(TempDirectory, SourceName);
}

std::string CompileBatch::BatchPath() const
{
    return platform::joinPath(TempDirectory, files::Batch);
}

std::vector<std::string> JavacArguments(const CompileBatch& batch)
{
    std::vector<std::string> arguments = {"-J-Duser.language=en", "-J-Duser.country=US", "-proc:none",
                                          "-encoding", "UTF-8"};
    // In the order of the options; "Debug" and "Depend" have no javac 17 counterpart.
    const TCompilerOptionsRec& options = batch.Options;
    if (options.Debuginfo)
        arguments.push_back("-g");
    if (options.Nowarn)
        arguments.push_back("-nowarn");
    if (options.Optimize)
        arguments.push_back("-O");
    if (options.Verbose)
        arguments.push_back("-verbose");
    if (options.Deprecated)
        arguments.push_back("-deprecation");
    arguments.insert(arguments.end(), {"-classpath", batch.Classpath, "-d",
                                       options.Nowrite ? inTemp(batch, files::NoWriteDirectory) : batch.OutputDirectory});
    // A normal compile leaves the header directory empty and so passes no -h.
    if (!batch.HeaderDirectory.empty())
        arguments.insert(arguments.end(), {"-h", batch.HeaderDirectory});
    arguments.push_back(batch.CopyPath());
    return arguments;
}

std::string CompileBatchText(const CompileBatch& batch)
{
    const std::string javac = platform::joinPath(batch.KitDirectory, "bin", "javac");
    for (std::string_view value : {std::string_view(javac), std::string_view(batch.TempDirectory),
                                   std::string_view(batch.SourceName), std::string_view(batch.Classpath),
                                   std::string_view(batch.OutputDirectory), std::string_view(batch.HeaderDirectory)}) {
        // Checked before any text is built. The message names the batch file, which is what cannot
        // be written.
        if (holdsLineBreak(value))
            throw platform::FileError("Unable to write to " + batch.BatchPath() + ": a path holds a line break.");
    }
    // javac gets a UTF-8 locale, else it refuses file names with non-ASCII letters.
    std::string text = "LC_ALL=C.UTF-8 " + ShellQuoted(javac);
    for (const std::string& argument : JavacArguments(batch))
        text += " " + (plainWord(argument) ? argument : ShellQuoted(argument));
    text += "\n";
    // Must follow javac directly, as any command in between would replace $?. It also comes before
    // the marker, so whoever waits for the marker finds the status already written.
    text += "echo $? >" + ShellQuoted(inTemp(batch, files::ExitStatus)) + "\n";
    // The && keeps the marker from appearing when the copy fails, and the rename stays within one
    // directory, so a reader sees the whole file or none.
    text += "cp " + ShellQuoted(inTemp(batch, files::ErrorOutput)) + " " + ShellQuoted(inTemp(batch, files::MarkerPart)) +
            " && mv -f " + ShellQuoted(inTemp(batch, files::MarkerPart)) + " " + ShellQuoted(inTemp(batch, files::Marker)) +
            "\n";
    // The batch itself ends with 0 even when javac failed; javac's own result travels in the
    // status file.
    text += "exit 0\n";
    return text;
}

void WriteCompileBatch(const CompileBatch& batch)
{
    // The text is complete before writing starts, so a refused line break leaves an earlier batch
    // file as it was.
    platform::writeFileAtomically(batch.BatchPath(), CompileBatchText(batch), platform::NewFileMode::Private);
}

} // namespace build
