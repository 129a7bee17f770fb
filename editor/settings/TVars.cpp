#include "editor/settings/TVars.h"

TVars* Vars = nullptr;

void TVars::Initialize(const TDirectories& dirs, int32_t language)
{
    Dirs = dirs;
    Language = language;

    // ImportBeans and Catalogue keep their values: the catalogue is chosen by the template
    // interpreter independently of any project.
    Project.Open = false;
    Project.Name.clear();
    Project.Location.clear();
    Project.ProjectType = 0;
    Project.Time = 0;
    Project.ImportAwt = false;
    Project.ImportApplet = false;
    Project.ImportNet = false;
    Project.ImportUtil = false;
    Project.ImportIo = false;
    Project.Version = 0;
    Project.Convertfrom = 0;
    Project.Convertto = 0;
    Project.ConvertSource.clear();
    Project.FullyOpened = true;

    AppletHeight = 150;
    AppletWidth = 300;
    Visual = TVisualdata{};
}
