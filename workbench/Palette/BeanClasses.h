#pragma once
// The bean classes of the user palette pages, apart from the widgets: which class a file chosen
// in userlib is, the glyph of a bean's button, and the texts of its hint and of the designer's
// request for it.
#include <optional>
#include <string>

namespace workbench::BeanClasses {

// The class of a class file inside userlib: its path below "<userlib>/" with '/' as '.' and
// without ".class" ("<userlib>/sun/demo/jelly/JellyBean.class" is sun.demo.jelly.JellyBean).
// Nothing for a file outside userlib (also "<userlib>2/X.class"), a missing file, or a name
// that does not end in ".class".
std::optional<std::string> ClassNameOf(const std::string& userlib, const std::string& classFile);

// The glyph of a bean: "<package>.bmp" (the class name without its last part; a class without
// a package names its own) in the directory the bean was added from, when that file exists;
// otherwise the default glyph DATA/DefaultBean.bmp of the program.
std::string GlyphFile(const std::string& className, const std::string& directory, const std::string& programDirectory);

// The hint of a bean button: the class, a blank and the directory it was added from.
std::string Hint(const std::string& className, const std::string& directory);

// The text of the designer's new-object request for a bean button with this hint.
std::string BeanRequest(const std::string& hint);

} // namespace workbench::BeanClasses
