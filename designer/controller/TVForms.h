#pragma once
// The form controller: keeps the designer, the form description store and the forms' Java
// sources in step. It opens a form from its editor page and loads its stored objects into the
// designer, reacts to the objects the user places, moves and deletes there, sends property
// values to the designer, keeps the list of objects for the inspector, and has the beans
// serialised before each compilation.
//
// Names from a project file reach the designer and file names only as Java identifiers: an
// object with another name is skipped (and kept in the store).
#include "designer/client/DesignCallbacks.h"
#include "designer/client/DesignCommands.h"
#include "designer/client/DesignerHost.h"
#include "designer/controller/FormLinks.h"
#include "designer/store/ObjectStore.h"
#include "editor/pages/PageLinks.h"

#include <functional>
#include <string>
#include <vector>

class TCompileLines;

struct TObjectListItem {
    std::string FormName;
    std::string ObjectName;
    std::string ObjectClass;

    TObjectListItem(std::string form, std::string name, std::string cls)
        : FormName(std::move(form)), ObjectName(std::move(name)), ObjectClass(std::move(cls)) {}
    bool operator==(const TObjectListItem&) const = default;
};

class TVForms : public VisualFormLink, public DesignCallbacks {
public:
    // store: the form description store, asked anew for each operation; compileLines: the
    // template interpreter (null: the program's one).
    explicit TVForms(std::function<ObjectStore()> store = &ObjectStore::ForWorkbench,
                     TCompileLines* compileLines = nullptr);

    // Collaborators; null restores the defaults (nothing is sent, nothing generated, no project).
    void SetCommands(DesignCommands* commands);
    void SetFormCode(FormCode* code);
    void SetInspector(InspectorView* inspector);
    void SetProject(DesignProject* project);
    void SetHost(DesignerHost* host);

    // The objects of every form open in the designer (the forms themselves are not listed).
    std::vector<TObjectListItem> Objects;

    // VisualFormLink: the pages open and close their forms by the file's base name.
    void OpenForm(const std::string& form) override;
    void CloseForm(const std::string& form) override;
    // The form under its page's new name: the designer closes the old one, the form's own code
    // in the source is made under the new name where it stands (its values are stored under that
    // name by now), and the form opens under it.
    void RenameForm(const std::string& oldForm, const std::string& newForm) override;

    void CloseForm(const std::string& form, const std::string& cls, const std::string& name);
    void ShowVisualForm();
    // Before each compilation: every bean of the project's visual forms to
    // <OUT_PATH>/<name>.ser, or <OUT_PATH>/<form>_<name>.ser when a bean of another form
    // already has that name (its generated code reads the same file).
    void SerializeBeans();

    void LoadObject(const std::string& form, const std::string& cls, const std::string& name);
    void SendProperties(const std::string& form, const std::string& cls, const std::string& name);
    void SendItems(const std::string& form, const std::string& cls, const std::string& name, const std::string& prefix);
    void RemoveItem(const std::string& form, const std::string& cls, const std::string& name);
    // The inspector's choice of an object: the designer selects it (an empty form: the current
    // one), and it becomes the current object, shown in the inspector.
    void SelectObject(const std::string& form, const std::string& cls, const std::string& name);
    // An object renamed in the store and the source: the object list, the current object and the
    // designer's object take the new name.
    void RenameObject(const std::string& form, const std::string& cls, const std::string& oldName,
                      const std::string& newName);
    // The main window's busy flag and options, for the inspector as well.
    DesignerHost& Host() const { return *host_; }

    // DesignCallbacks
    void UpdateObjectList() override;
    void ObjectCreated(const std::string& form, const std::string& owner, const std::string& cls, const std::string& name,
                       const std::string& left, const std::string& top, const std::string& width,
                       const std::string& height) override;
    void ObjectDeleted(const std::string& form, const std::string& name) override;
    void ObjectMoved(const std::string& form, const std::string& name, const std::string& left, const std::string& top,
                     const std::string& width, const std::string& height) override;
    void RemoveObjectCode(const std::string& form, const std::string& cls, const std::string& name) override;
    void AddBeanProperty(const std::string& form, const std::string& ignored, const std::string& name,
                         const std::string& type, const std::string& property, const std::string& value) override;
    void AddBeanMethod(const std::string& form, const std::string& ignored, const std::string& name,
                       const std::string& method) override;
    void AddBeanListener(const std::string& form, const std::string& ignored, const std::string& name,
                         const std::string& kind) override;
    void AddBeanEvent(const std::string& form, const std::string& ignored, const std::string& name,
                      const std::string& kind, const std::string& event) override;

    // The bean's state file name without ".ser": its own name, or <form>_<name> when another
    // form already uses that name.
    std::string BeanFileName(const std::string& form, const std::string& name);

private:
    // The visual forms of the project other than form, by their base names.
    std::vector<std::string> OtherVisualForms(const std::string& form);
    void ChooseBeanFile(const std::string& form, const std::string& name, const std::string& file);
    int32_t ConvertFrom() const;
    bool Converting() const;

    std::function<ObjectStore()> store_;
    TCompileLines* compileLines_;
    DesignCommands* commands_;
    FormCode* code_;
    InspectorView* inspector_;
    DesignProject* project_;
    DesignerHost* host_;
};

// The one form controller of the workbench, made at start-up; null until then.
extern TVForms* VForms;
