#pragma once
// Where compiled classes, the run road's pages and the beans' state go when the settings name
// no output directory, and what becomes of the default of earlier versions, the program tree's
// OUTPUT, now that the program tree may belong to root or to another user.
#include <string>

// OUTPUT in the user's data directory, made when missing, as the program tree ships its own: the
// first start's directories dialog then has nothing to ask about it.
std::string defaultOutputDirectory();

// The output directory for a setting: the setting itself (a relative one, "~" or "~/..." taken
// from the home directory, as the directories dialog stores it), except that the program tree's
// OUTPUT gives way to the default when it is not the user's own or others may write into it
// (or, while it is missing, the user cannot make it in the program tree), and so does a place in
// a data folder refused for this run.
std::string usableOutputDirectory(const std::string& setting);
