/*
 * Sorts the command line's one argument by its extension and takes the URL scheme off one that
 * names a source file.
 */
#include "workbench/Main/CommandLineArgument.h"

#include "platform/StringList.h"
#include "toolbox/PathNames.h"

namespace workbench {

namespace {

bool hasExtension(const std::string& argument, const char* extension)
{
    return platform::asciiLower(toolbox::extractFileExt(argument)) == extension;
}

} // namespace

bool CommandLineArgument::isJavaSource(const std::string& argument)
{
    return hasExtension(argument, ".java");
}

bool CommandLineArgument::isProject(const std::string& argument)
{
    return hasExtension(argument, ".qnp");
}

bool CommandLineArgument::isWizard(const std::string& argument)
{
    return hasExtension(argument, ".wiz");
}

std::string CommandLineArgument::sourceFileName(const std::string& argument)
{
    constexpr std::string_view prefix = "file://";
    if (platform::asciiLower(argument).starts_with(prefix))
        return argument.substr(prefix.size());
    return argument;
}

} // namespace workbench
