#pragma once
// Finds the installed Java kit without searching the disks.
#include <string>
#include <string_view>

// A directory holding bin/javac.
bool isJavaKit(const std::string& directory);

// The kit directory, without a trailing '/': $JAVA_HOME when it is a kit, else the default-java
// link when it is one, else the kit that javac on PATH resolves to (links followed, its parent's
// parent); empty when none is found.
std::string findJavaKit();
std::string findJavaKit(std::string_view defaultJavaLink);

inline constexpr std::string_view DefaultJavaLink = "/usr/lib/jvm/default-java";
