/*
 * Turns a class file below a user library directory into a dotted Java class name, finds the
 * picture for a bean and joins the hint and request texts. The functions keep no state; a
 * BeanRequest is built from a hint, which itself holds class name and directory parted by a blank.
 */
#include "workbench/Palette/BeanClasses.h"

#include "platform/Paths.h"

#include <filesystem>

namespace workbench::BeanClasses {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kClassSuffix = ".class";

} // namespace

std::optional<std::string> ClassNameOf(const std::string& userlib, const std::string& classFile)
{
    if (userlib.empty() || !platform::fileExists(classFile) || !classFile.ends_with(kClassSuffix))
        return std::nullopt;
    std::error_code error;
    // Symbolic links and ".." are resolved on both paths, so the comparison below works part by
    // part on real locations. Plain text would take /lib2 as lying below /lib.
    const fs::path base = fs::weakly_canonical(userlib, error);
    if (error)
        return std::nullopt;
    const fs::path file = fs::weakly_canonical(classFile, error);
    if (error)
        return std::nullopt;
    // Below "<userlib>/": every part of the base is a part of the file, and more follow.
    auto part = file.begin();
    for (const fs::path& basePart : base) {
        // A trailing slash gives the path an empty last part, which would match nothing in the
        // file.
        if (basePart.empty())
            continue;
        if (part == file.end() || *part != basePart)
            return std::nullopt;
        ++part;
    }
    // With base /lib and file /lib/a/B.class the parts left are a and B.class; they join to
    // a.B.class, and cutting the suffix gives a.B.
    std::string name;
    for (; part != file.end(); ++part) {
        if (part->empty())
            continue;
        if (!name.empty())
            name += '.';
        name += part->string();
    }
    // A file named just .class directly below the base leaves no name.
    if (name.size() <= kClassSuffix.size())
        return std::nullopt;
    name.resize(name.size() - kClassSuffix.size());
    return name;
}

std::string GlyphFile(const std::string& className, const std::string& directory, const std::string& programDirectory)
{
    const size_t lastDot = className.rfind('.');
    // The picture belongs to the package: a.b.Foo looks for a.b.bmp. A class without a package
    // uses its own name, so Foo looks for Foo.bmp.
    const std::string package = lastDot == std::string::npos ? className : className.substr(0, lastDot);
    if (!directory.empty() && !package.empty()) {
        const std::string own = platform::joinPath(directory, package + ".bmp");
        if (platform::fileExists(own))
            return own;
    }
    // Returned without a test that the file exists.
    return platform::joinPath(programDirectory, "DATA/DefaultBean.bmp");
}

std::string Hint(const std::string& className, const std::string& directory)
{
    return className + " " + directory;
}

std::string BeanRequest(const std::string& hint)
{
    return "Bean " + hint;
}

} // namespace workbench::BeanClasses
