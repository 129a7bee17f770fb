#pragma once
// The designer's class path while no project controller gives its own: the compile road's one
// class path with the compiler options of the settings (no project is open at start-up).
#include "designer/client/DesignerHost.h"

namespace workbench {

class ProgramClassPath : public ClassPathSource {
public:
    std::string GetClasspath() override;
};

} // namespace workbench
