#pragma once
// The kit detection on the running system: its files, the kit locator of the settings, PATH,
// the disk search of pickers, and the settings store for writing the directories back.
#include "workbench/Core/KitDetection.h"

#include <functional>

namespace workbench {

class SystemKitEnvironment : public KitDetection::Environment {
public:
    using Search = std::function<std::string(const std::string& fileName)>;

    // writeDirs writes the settings object's directories with the settings store.
    explicit SystemKitEnvironment(Search searchDisks, Search searchDocumentation = {});

    bool fileExists(const std::string& path) override;
    bool isExecutable(const std::string& path) override;
    std::string browserProgram(const std::string& setting) override;
    std::string canonicalPath(const std::string& path) override;
    std::vector<std::string> kitPlaces() override;
    std::string findOnPath(const std::string& program) override;
    std::string searchDisks(const std::string& fileName) override;
    std::string searchDocumentation(const std::string& fileName) override;
    void writeDirs() override;

    // Whether the settings file names a kit at all (read only).
    static bool kitConfigured();

private:
    Search search_;
    Search searchDocumentation_;
};

} // namespace workbench
