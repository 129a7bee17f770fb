#pragma once
// The designer's class path: its own classes first, then the compile road's class path with the
// compiler options of the settings (no project is open at start-up), without a folder another
// user can write; nothing (after the box) when the program's own "lib" is such a folder.
#include "designer/client/DesignerHost.h"

namespace workbench {

class ProgramClassPath : public ClassPathSource {
public:
    std::optional<std::string> GetClasspath() override;
};

} // namespace workbench
