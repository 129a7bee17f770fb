#pragma once
// What the form controller reaches beyond the designer: the generated code in the form's source,
// the object inspector, and the project. The workbench installs them as they are built; until
// then the defaults do nothing and give nothing.
#include <functional>
#include <string>
#include <vector>

// The generated code of one design object in its form's source (FormSource).
class FormCode {
public:
    virtual ~FormCode() = default;
    virtual void InsertObjectCode(const std::string& /*form*/, const std::string& /*cls*/, const std::string& /*name*/) {}
    virtual void RemoveObjectCode(const std::string& /*form*/, int /*version*/, const std::string& /*cls*/,
                                  const std::string& /*name*/) {}
    // The object's code made again from its stored values: removed, then inserted. A source
    // that holds that code already keeps its text as it stands.
    virtual void RenewObjectCode(const std::string& form, int version, const std::string& cls, const std::string& name)
    {
        RemoveObjectCode(form, version, cls, name);
        InsertObjectCode(form, cls, name);
    }
    // The object's stored values changed by change, its code made again from them: removed
    // before, inserted after. A source that holds the code once rewrites it where it stands.
    virtual void ChangeObjectCode(const std::string& form, int version, const std::string& cls, const std::string& name,
                                  const std::function<void()>& change)
    {
        RemoveObjectCode(form, version, cls, name);
        change();
        InsertObjectCode(form, cls, name);
    }
    // The form's own code, made under its old name, made again under its new name, under which
    // its values are stored by now (a project saved under a new name).
    virtual void RenameFormCode(const std::string& /*oldForm*/, const std::string& /*newForm*/, int /*version*/) {}
};

// The object inspector: its object list ("<class> <name>" entries, the selected one or -1) and
// the rows of the current object.
class InspectorView {
public:
    virtual ~InspectorView() = default;
    virtual void SetObjectList(const std::vector<std::string>& /*entries*/, int /*selected*/) {}
    virtual void ShowObject(const std::string& /*form*/, const std::string& /*cls*/, const std::string& /*name*/) {}
};

// The open project (the project controller's project file): its files and which of them are
// visual forms.
class DesignProject {
public:
    virtual ~DesignProject() = default;
    virtual std::vector<std::string> GetFiles() { return {}; }
    virtual bool IsVisualForm(const std::string& /*fileName*/) { return false; }
};
