#pragma once
// The class path the designer is started with while the compile road does not give the one
// class path yet: the temporary directory, userlib, the output directory, lib and the class-path
// option of the compiler settings, in this order.
#include "designer/client/DesignerHost.h"

namespace workbench {

class ProgramClassPath : public ClassPathSource {
public:
    std::string GetClasspath() override;
};

} // namespace workbench
