#pragma once
// The ingest library: converts a project of another development system into a project of this
// one (project type 5). Converting is not available here; this stand-in says so and hands over
// nothing to load.
#include <string>

class QWidget;

namespace ingest {

// Entry 1: converts the project at sourceProject into the project directory location under the
// project name. Returns the path of the converted main source to load, or empty when there is
// nothing to load. The stand-in tells the user that converting is not available.
std::string convertProject(const std::string& name, const std::string& location, const std::string& sourceProject,
                           QWidget* owner);

// Entry 2: another converted file follows. The stand-in has none.
bool hasNextFile();

// Entry 3: the next converted file's name, relative to the project directory.
std::string nextFile();

} // namespace ingest
