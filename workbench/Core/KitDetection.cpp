/*
 * Fills in the paths of the Java kit, the browser and the reference help. Each find method returns
 * at once when the path it was given already works, and findKit and findBrowser try the quick
 * places before the slow search of the disks. A path is assigned before writeDirs is called,
 * because that call writes the paths as they stand at that moment.
 */
#include "workbench/Core/KitDetection.h"

#include "editor/settings/BrowserLocator.h"
#include "platform/Paths.h"

namespace workbench {

KitDetection::KitDetection(Environment& environment, std::string programDirectory)
    : env_(environment), programDirectory_(std::move(programDirectory))
{
}

bool KitDetection::isKit(const std::string& directory)
{
    return !directory.empty() && env_.isExecutable(platform::joinPath(directory, "bin", kCompiler));
}

// Links are resolved first: if /usr/bin/javac leads to /opt/kit/bin/javac, the kit is /opt/kit and
// not /usr. A compiler whose real directory is not named bin gives an empty string.
std::string KitDetection::kitOfCompiler(const std::string& compilerPath)
{
    const std::string real = env_.canonicalPath(compilerPath);
    if (real.empty() || !env_.isExecutable(real))
        return {};
    const std::string bin = platform::parentDirectory(real);
    if (platform::fileNameOf(bin) != "bin")
        return {};
    return platform::parentDirectory(bin);
}

void KitDetection::findKit(std::string& javacPath, bool configured)
{
    // With configured false even a working path is passed over, so that the search below ends in
    // writeDirs.
    if (configured && isKit(javacPath))
        return;
    const std::string fallback = platform::joinPath(programDirectory_, kFallbackKit);
    if (isKit(fallback)) {
        javacPath = fallback;
        env_.writeDirs();
        return;
    }
    for (const std::string& place : env_.kitPlaces()) {
        if (isKit(place)) {
            javacPath = platform::withoutTrailingSeparator(place);
            env_.writeDirs();
            return;
        }
    }
    const std::string found = env_.searchDisks(kCompiler);
    if (found.empty())
        return;
    const std::string kit = kitOfCompiler(found);
    if (kit.empty())
        return;
    javacPath = kit;
    env_.writeDirs();
}

void KitDetection::findBrowser(std::string& browserPath)
{
    if (!env_.browserProgram(browserPath).empty())
        return;
    const std::string browser(DefaultBrowser);
    std::string found = env_.findOnPath(browser);
    if (found.empty())
        found = env_.searchDisks(browser);
    if (found.empty())
        return;
    browserPath = found;
    env_.writeDirs();
}

void KitDetection::findHelp(std::string& helpPath)
{
    if (env_.fileExists(platform::joinPath(helpPath, kHelpFile)))
        return;
    const std::string found = env_.searchDocumentation(kHelpFile);
    if (found.empty())
        return;
    // The search gives the file, but the setting holds its directory.
    helpPath = platform::parentDirectory(found);
    env_.writeDirs();
}

} // namespace workbench
