#pragma once
// The dialogs the project commands ask: the project file to open or to save under, and the
// three dialogs of new projects and new files. The program shows the Qt dialogs; tests answer
// from a script.
#include <QPointer>

#include <optional>
#include <string>

class QWidget;

namespace workbench {

class TGetNewProFileName;
class TNewProPath;
class TNewProject;

// What the new-file dialog yields.
struct NewFileChoice {
    std::string FileName;  // name and extension
    std::string Extension; // ".java" or ".ins"
    std::string BaseClass; // an entry of the base-class list, "(None)" for a plain class

    bool operator==(const NewFileChoice&) const = default;
};

class ProjectDialogs {
public:
    virtual ~ProjectDialogs() = default;
    // A project file or a single source to open; empty when cancelled.
    virtual std::string OpenProjectFileName() = 0;
    // The new project file name to save under, the dialog opening on the project's own file;
    // empty when cancelled.
    virtual std::string SaveProjectFileName(const std::string& projectFile) = 0;
    // The new-project dialog; on true Vars->Project holds the new project's name, directory,
    // type, imports and version.
    virtual bool NewProject() = 0;
    // The directory of a project made from a single source; nothing when cancelled.
    virtual std::optional<std::string> NewProjectPath() = 0;
    // Name, kind and base class of a new project file; nothing when cancelled.
    virtual std::optional<NewFileChoice> NewFileName() = 0;
};

// The program's dialogs: Qt's file dialogs and the three forms made at start-up.
class QtProjectDialogs : public ProjectDialogs {
public:
    explicit QtProjectDialogs(QWidget* owner = nullptr) : owner_(owner) {}

    // The window the file dialogs belong to, and the three forms of the concern.
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void SetForms(TNewProject* newProject, TNewProPath* newProPath, TGetNewProFileName* newFileName);

    std::string OpenProjectFileName() override;
    std::string SaveProjectFileName(const std::string& projectFile) override;
    bool NewProject() override;
    std::optional<std::string> NewProjectPath() override;
    std::optional<NewFileChoice> NewFileName() override;

private:
    QPointer<QWidget> owner_;
    QPointer<TNewProject> newProject_;
    QPointer<TNewProPath> newProPath_;
    QPointer<TGetNewProFileName> newFileName_;
};

} // namespace workbench
