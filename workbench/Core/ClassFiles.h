#pragma once
// Where javac puts what it makes of a source: the class in the output directory under the
// source's package, and the JNI header named after the class's full name.
#include <string>
#include <vector>

namespace build {

// The package a source declares ("a.b" for "package a.b;"), empty for none.
std::string JavaPackage(const std::vector<std::string>& lines);

// <outputDirectory>/<package as directories>/<className>.class
std::string ClassFilePath(const std::string& outputDirectory, const std::string& package, const std::string& className);

// "<package with '_' for '.'>_<className>.h", or "<className>.h" without a package.
std::string HeaderFileName(const std::string& package, const std::string& className);

} // namespace build
