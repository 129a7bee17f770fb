#pragma once
// The object inspector as the project commands see it: shown when a project has been made or
// opened, hidden when it closes. The form-code and inspector issue installs the inspector; until
// then the default shows nothing and claims nothing.
namespace workbench {

class InspectorLink {
public:
    virtual ~InspectorLink() = default;
    virtual void ShowInspector() {}
    virtual void HideInspector() {}
};

} // namespace workbench
