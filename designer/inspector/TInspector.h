#pragma once
// The object inspector: a small tool window with the current design object's properties (page
// "Values"), events ("Events") and methods ("Methods"), and a list of the form's objects above.
// Every confirmed change is applied in full: the object's code leaves the form's source, all rows
// are stored, the code is made again from the stored values and the designer gets the
// properties. Events create handler methods and listener classes in the source. The window
// shrinks to a strip while the mouse is elsewhere (when the general options let it) and grows
// back to its designed size.
#include "designer/controller/FormLinks.h"
#include "designer/store/ObjectStore.h"
#include "editor/tools/ShrinkingToolWindow.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FormSource;
class PictureFiles;
class QComboBox;
class QFrame;
class QPlainTextEdit;
class QScrollArea;
class QTabWidget;
class TIPanel;
class TVForms;
class ValueEditors;

class TInspector : public ShrinkingToolWindow, public InspectorView {
    Q_OBJECT
public:
    static constexpr int32_t DesignedWidth = 207;
    static constexpr int32_t DesignedHeight = 332;
    static constexpr int32_t DesignedTop = 335;

    TInspector(ToolWindowHost& host, TVForms& forms, FormSource& source, ValueEditors& editors,
               std::function<ObjectStore()> store = &ObjectStore::ForWorkbench, QWidget* parent = nullptr);
    ~TInspector() override;

    QFrame* Panel1;
    QComboBox* ObjectListCombo;
    QTabWidget* TabbedNotebook1;
    QWidget* ValuesSheet;
    QWidget* EventsSheet;
    QPlainTextEdit* methodsSheet;

    // InspectorView: the form's objects ("<class> <name>") and the rows of one object.
    void SetObjectList(const std::vector<std::string>& entries, int selected) override;
    void ShowObject(const std::string& form, const std::string& cls, const std::string& name) override;

    // The project controller and the window menu: shown with the shrinking timer on, hidden
    // with it off.
    void ShowInspector();
    void HideInspector();
    // "Inspector" of the window menu: hides a shown inspector, shows a hidden one.
    void ToggleInspector();

    void Apply(const std::string& form, const std::string& cls, const std::string& name, bool reinsert,
               int32_t fromVersion, int32_t toVersion);
    // The object's code inserted from its stored values and the values sent to the designer: after
    // an editor stored entries while the code was out and the rows shown no longer belong to it.
    void Reinsert(const std::string& form, const std::string& cls, const std::string& name);
    // False when the name is refused (empty, no Java identifier, a keyword, a name on the form)
    // or the object is the form itself.
    bool RenameObject(const std::string& form, const std::string& cls, const std::string& oldName,
                      const std::string& newName, int32_t fromVersion);
    // The Values row of that property gets the value as if typed.
    void SetRowValue(const std::string& property, const std::string& value);

    // The rows as they stand.
    const std::vector<TIPanel*>& ValueRows() const { return valueRows_; }
    const std::vector<TIPanel*>& EventRows() const { return eventRows_; }
    TIPanel* ValueRow(const std::string& property) const;
    TIPanel* EventRow(const std::string& event) const;

    // Tests put their own file choice in; null restores the file dialog.
    void SetPictureFiles(PictureFiles* pictures);

    // ---- for the rows
    const std::string& ShownForm() const { return form_; }
    const std::string& ShownClass() const { return class_; }
    const std::string& ShownName() const { return name_; }
    FormSource& Source() const { return source_; }
    ValueEditors& Editors() const { return editors_; }
    PictureFiles& Pictures() const { return *pictures_; }
    ObjectStore Store() const { return store_(); }
    int32_t ConvertFrom() const;
    // Applies the rows to the object they show.
    void ApplyShown();
    bool RenameShown(const std::string& newName);
    // Runs a row handler: a failure is shown in a box; rows rebuilt away meanwhile are freed once
    // no handler runs any more.
    void Guarded(const std::function<void()>& handler);

private:
    void ObjectListComboChange(int index);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void RetireRows(std::vector<TIPanel*>& rows);
    void FreeRetired();
    QScrollArea* Page(QWidget* sheet);

    TVForms& forms_;
    FormSource& source_;
    ValueEditors& editors_;
    std::function<ObjectStore()> store_;
    std::unique_ptr<PictureFiles> qtPictures_;
    PictureFiles* pictures_;
    std::vector<TIPanel*> valueRows_;
    std::vector<TIPanel*> eventRows_;
    std::vector<QPointer<TIPanel>> retired_;
    int running_ = 0;
    std::string form_;
    std::string class_;
    std::string name_;
};
