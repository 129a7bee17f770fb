/*
 * Keeps the stored objects of a visual form, the code generated for them, the designer and the
 * inspector in step. Opening a form goes from store to designer: the form first, then its objects,
 * each followed by its properties. The designer's callbacks go the other way and change store,
 * code and inspector. Both directions share Vars->Visual, the current form, class and object,
 * which must be set before UpdateObjectList because that reads the form to list and the entry to
 * select from it. Generated code is made from stored values, so where both change, the old code is
 * removed first and the new code inserted after the store is written.
 */
#include "designer/controller/TVForms.h"

#include "designer/store/JavaNames.h"
#include "designer/templates/TCompileLines.h"
#include "editor/settings/TVars.h"
#include "platform/Paths.h"
#include "platform/StringList.h"
#include "toolbox/PathNames.h"

#include <algorithm>

TVForms* VForms = nullptr;

namespace {

// Takes every design command and drops it, so the controller can run with no designer attached and
// needs no null checks before a command.
class NoDesigner : public DesignCommands {
public:
    void CreateObject(const std::string&, const std::string&, const std::string&) override {}
    void CreateBean(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void SetProperty(const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&) override {}
    void SelectObject(const std::string&, const std::string&, const std::string&) override {}
    void DeleteObject(const std::string&, const std::string&, const std::string&) override {}
    void SetLoading(const std::string&, bool) override {}
    void SerializeBean(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void ShowForm() override {}
};

// One shared do-nothing object for each link type, made on first use and kept until the program
// ends. The setters fall back to it on null, so the link pointers can be used without a check.
template <class Link>
Link& idle()
{
    static Link link;
    return link;
}

constexpr const char* kForm = ObjectStore::FormClass;
constexpr const char* kBean = ObjectStore::BeanClass;
// The stored name of a bean's state file, when it is not the bean's own name.
constexpr const char* kBeanFileKey = "SerName";
constexpr const char* kBeanFileType = "Serialised";

// Makes an object the current one; without Vars nothing happens. The strings are taken by value,
// so a caller may pass a field of Vars->Visual itself. TVisualdata is filled as name, class, form,
// the reverse of the parameter order.
void setVisual(std::string form, std::string cls, std::string name)
{
    if (Vars)
        Vars->Visual = TVisualdata{std::move(name), std::move(cls), std::move(form)};
}

} // namespace

// The store comes as a function that is called anew for each operation, so no store is held
// between calls. A null compileLines means the shared CompileLines() is used instead.
TVForms::TVForms(std::function<ObjectStore()> store, TCompileLines* compileLines)
    : store_(std::move(store)), compileLines_(compileLines), commands_(&idle<NoDesigner>()),
      code_(&idle<FormCode>()), inspector_(&idle<InspectorView>()), project_(&idle<DesignProject>()),
      host_(&idle<DesignerHost>())
{
}

void TVForms::SetCommands(DesignCommands* commands) { commands_ = commands ? commands : &idle<NoDesigner>(); }
void TVForms::SetFormCode(FormCode* code) { code_ = code ? code : &idle<FormCode>(); }
void TVForms::SetInspector(InspectorView* inspector) { inspector_ = inspector ? inspector : &idle<InspectorView>(); }
void TVForms::SetProject(DesignProject* project) { project_ = project ? project : &idle<DesignProject>(); }
void TVForms::SetHost(DesignerHost* host) { host_ = host ? host : &idle<DesignerHost>(); }

int32_t TVForms::ConvertFrom() const
{
    return Vars ? Vars->Project.Convertfrom : 0;
}

// A project is being converted when its source and target versions differ. ConvertFrom alone also
// serves as the version under which existing code is removed, converting or not.
bool TVForms::Converting() const
{
    return Vars && Vars->Project.Convertfrom != Vars->Project.Convertto;
}

// ---- forms

void TVForms::OpenForm(const std::string& form)
{
    // The form name goes into generated code and designer commands, so a name that is no Java
    // identifier stops the opening before anything is touched.
    if (!design::IsJavaIdentifier(form))
        return;
    BusyScope busy(*host_);
    TCompileLines& compileLines = compileLines_ ? *compileLines_ : CompileLines();
    const ObjectStore store = store_();
    const bool converting = Converting();

    if (converting) {
        code_->RemoveObjectCode(form, ConvertFrom(), kForm, form);
        // The old catalogue names the events being renamed.
        compileLines.SelectTemplate(true);
        // The events are renamed between removal and insertion, so the inserted code is made from
        // the new names.
        store.RenameEvents(form, form);
        code_->InsertObjectCode(form, kForm, form);
    } else {
        // A source saved with its form holds the form's code already: it stays as it is.
        code_->RenewObjectCode(form, ConvertFrom(), kForm, form);
    }
    // The loading brackets the form's creation too: its window shows once it has its stored
    // size, so no size of the designer's own is reported back and stored.
    commands_->SetLoading(form, true);
    commands_->CreateObject(form, kForm, form);
    setVisual(form, kForm, form);
    SendProperties(form, kForm, form);

    for (const std::string& name : store.ObjectList(form)) {
        const std::string cls = store.ClassOf(form, name);
        // A stored object with an unusable name or class is passed over; the rest of the form
        // still opens.
        if (!design::IsJavaIdentifier(name) || !design::IsJavaIdentifier(cls))
            continue;
        if (converting) {
            code_->RemoveObjectCode(form, ConvertFrom(), cls, name);
            // Chosen again for each object, because SendProperties, run for the form and by
            // LoadObject for each object before, switches the template back with false.
            compileLines.SelectTemplate(true);
            store.RenameEvents(form, name);
            code_->InsertObjectCode(form, cls, name);
        }
        setVisual(form, cls, name);
        LoadObject(form, cls, name);
    }
    // Needed although LoadObject updates the list too: a form without objects would otherwise
    // leave the previous form's list in the inspector.
    UpdateObjectList();
    commands_->SetLoading(form, false);
}

void TVForms::CloseForm(const std::string& form)
{
    // To the designer the form is an object of its own, with the form class and its own name as
    // object name.
    CloseForm(form, kForm, form);
}

void TVForms::RenameForm(const std::string& oldForm, const std::string& newForm)
{
    CloseForm(oldForm);
    // Must come before OpenForm, which renews code under the new name and would not reach code
    // still standing under the old one.
    if (design::IsJavaIdentifier(oldForm) && design::IsJavaIdentifier(newForm))
        code_->RenameFormCode(oldForm, newForm, ConvertFrom());
    OpenForm(newForm);
}

void TVForms::CloseForm(const std::string& form, const std::string& cls, const std::string& name)
{
    // Only the designer is told here. The entries in Objects are dropped by ObjectDeleted, when
    // the designer reports the deletion.
    if (design::IsJavaIdentifier(form) && design::IsJavaIdentifier(name))
        commands_->DeleteObject(form, cls, name);
}

void TVForms::ShowVisualForm()
{
    commands_->ShowForm();
}

// ---- stored objects to the designer

void TVForms::LoadObject(const std::string& form, const std::string& cls, const std::string& name)
{
    // Only name and class are set; the form must already be current, as OpenForm sees to, or the
    // list update below would show another form's objects.
    if (Vars) {
        Vars->Visual.ObjectName = name;
        Vars->Visual.ObjectClass = cls;
    }
    if (cls == kBean) {
        const ObjectStore store = store_();
        const std::string beanName = store.PropertyValue(form, cls, name, "BeanName", "java.lang.String");
        // A bean without a usable class name is not created, gets no properties and does not enter
        // Objects.
        if (!design::IsQualifiedName(beanName))
            return;
        commands_->CreateBean(form, name, beanName, store.PropertyValue(form, cls, name, "BeanDir", "java.lang.String"));
    } else {
        commands_->CreateObject(form, cls, name);
    }
    SendProperties(form, cls, name);
    Objects.emplace_back(form, name, cls);
    UpdateObjectList();
}

void TVForms::SendProperties(const std::string& form, const std::string& cls, const std::string& name)
{
    BusyScope busy(*host_);
    (compileLines_ ? *compileLines_ : CompileLines()).SelectTemplate(false);
    const ObjectStore store = store_();
    for (const std::string& property : store.PropertyList(form, cls, name)) {
        const std::string type = store.PropertyType(form, cls, name, property);
        // A property of type NIL has no value to send.
        if (type == "NIL")
            continue;
        // A list is stored as numbered values rather than one text, so it is sent entry by entry.
        if (type == "Items")
            SendItems(form, cls, name, "Items");
        else
            commands_->SetProperty(form, cls, name, property, store.PropertyValue(form, cls, name, property, type));
    }
}

void TVForms::SendItems(const std::string& form, const std::string& cls, const std::string& name,
                        const std::string& prefix)
{
    const ObjectStore store = store_();
    // Walks a tree of entries whose keys grow by one index per level: Items0 is sent, then its
    // children Items00 and Items01, then Items1. A parent thus reaches the designer before its
    // children. The first empty value ends a level, so entries behind a gap are not sent.
    for (int i = 0;; ++i) {
        const std::string key = prefix + std::to_string(i);
        const std::string value = store.PropertyValue(form, cls, name, key, "Items");
        if (value.empty())
            return;
        commands_->SetProperty(form, cls, name, key, value);
        SendItems(form, cls, name, key);
    }
}

// ---- the object list of the inspector

void TVForms::UpdateObjectList()
{
    // Objects holds the entries of all open forms; only those of the current form are listed.
    // Without Vars the current form is the empty name.
    const TVisualdata current = Vars ? Vars->Visual : TVisualdata{};
    std::vector<std::string> entries;
    for (const TObjectListItem& item : Objects)
        if (item.FormName == current.FormName)
            entries.push_back(item.ObjectClass + " " + item.ObjectName);
    // The current object is found by its entry text, ignoring case. With the entries "JButton Ok"
    // and "JLabel Title" and Title current, the selected index is 1; when nothing matches, as for
    // a current object just deleted, it is -1.
    const std::string wanted = current.ObjectClass + " " + current.ObjectName;
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const std::string& entry) { return platform::sameTextIgnoringCase(entry, wanted); });
    inspector_->SetObjectList(entries, found == entries.end() ? -1 : static_cast<int>(found - entries.begin()));
    inspector_->ShowObject(current.FormName, current.ObjectClass, current.ObjectName);
}

void TVForms::RemoveItem(const std::string& form, const std::string& cls, const std::string& name)
{
    // An object that is not listed is simply ignored.
    const auto found = std::find(Objects.begin(), Objects.end(), TObjectListItem(form, name, cls));
    if (found != Objects.end())
        Objects.erase(found);
}

void TVForms::SelectObject(const std::string& form, const std::string& cls, const std::string& name)
{
    commands_->SelectObject(form, cls, name);
    // The designer selects without a word back: the inspector shows the object chosen at once.
    setVisual(form.empty() && Vars ? Vars->Visual.FormName : form, cls, name);
    UpdateObjectList();
}

void TVForms::RenameObject(const std::string& form, const std::string& cls, const std::string& oldName,
                           const std::string& newName)
{
    // The list and the current object take the new name first, so the update at the end finds the
    // entry again. The command still addresses the object by its old name, the one the designer
    // knows until it is carried out.
    for (TObjectListItem& item : Objects)
        if (item == TObjectListItem(form, oldName, cls))
            item.ObjectName = newName;
    if (Vars && Vars->Visual.FormName == form && Vars->Visual.ObjectName == oldName)
        Vars->Visual.ObjectName = newName;
    commands_->SetProperty(form, cls, oldName, "Name", newName);
    UpdateObjectList();
}

// ---- the designer's callbacks

void TVForms::ObjectCreated(const std::string& form, const std::string& owner, const std::string& cls,
                            const std::string& name, const std::string& left, const std::string& top,
                            const std::string& width, const std::string& height)
{
    // The designer's own name for the new object serves only to address it once: it is renamed at
    // once to a name free in the store, and everything after uses that name.
    if (!design::IsJavaIdentifier(form) || !design::IsJavaIdentifier(cls))
        return;
    BusyScope busy(*host_);
    const ObjectStore store = store_();
    const std::string created = store.FreeName(form, cls);
    commands_->SetProperty(form, cls, name, "Name", created);
    setVisual(form, cls, created);
    commands_->SelectObject(form, cls, created);
    store.AddObject(form, owner, cls, created, left, top, width, height);
    // The state file is settled before the code is inserted, since that code reads the file. It is
    // stored only when it differs from the bean's own name, which is the default.
    if (cls == kBean) {
        const std::string file = BeanFileName(form, created);
        if (file != created)
            ChooseBeanFile(form, created, file);
    }
    Objects.emplace_back(form, created, cls);
    UpdateObjectList();
    code_->InsertObjectCode(form, cls, created);
}

void TVForms::ObjectMoved(const std::string& form, const std::string& name, const std::string& left,
                          const std::string& top, const std::string& width, const std::string& height)
{
    const ObjectStore store = store_();
    // The designer reports no class, so it is looked up in the store.
    const std::string cls = store.ClassOf(form, name);
    // Nothing is stored for an object the form does not have.
    if (cls.empty())
        return;
    BusyScope busy(*host_);
    setVisual(form, cls, name);
    // The code is made again from the new values where it stands: a move that the window
    // manager makes and takes back (a form's window placed on the screen) leaves the source as
    // it was.
    code_->ChangeObjectCode(form, ConvertFrom(), cls, name, [&] {
        // The form itself keeps no place of its own, only its size.
        if (name != form) {
            store.WriteValue(form, name, "Left", left);
            store.WriteValue(form, name, "Top", top);
        }
        store.WriteValue(form, name, "Width", width);
        store.WriteValue(form, name, "Height", height);
    });
    inspector_->ShowObject(form, cls, name);
}

void TVForms::ObjectDeleted(const std::string& form, const std::string& name)
{
    const ObjectStore store = store_();
    // Read before the store drops the object, because the list entry and the code are both found
    // by class.
    const std::string cls = store.ClassOf(form, name);
    if (cls != kForm) {
        RemoveItem(form, cls, name);
        code_->RemoveObjectCode(form, ConvertFrom(), cls, name);
        store.DeleteObject(form, name);
        // The form stays current with no object chosen, so the inspector goes on listing the
        // form's remaining objects with none selected.
        setVisual(form, "", "");
        UpdateObjectList();
        return;
    }
    // The designer has closed the form: it is no longer open there, nor are its objects, also
    // when the store holds them under another name by now; store and source stay.
    std::erase_if(Objects, [&](const TObjectListItem& item) { return item.FormName == form; });
}

void TVForms::RemoveObjectCode(const std::string& form, const std::string& cls, const std::string& name)
{
    code_->RemoveObjectCode(form, ConvertFrom(), cls, name);
}

void TVForms::AddBeanProperty(const std::string& form, const std::string& ignored, const std::string& name,
                              const std::string& type, const std::string& property, const std::string& value)
{
    // The bean callbacks from here on only add to the store; neither the source nor the inspector
    // is touched.
    store_().AddBeanProperty(form, ignored, name, type, property, value);
}

void TVForms::AddBeanMethod(const std::string& form, const std::string& ignored, const std::string& name,
                            const std::string& method)
{
    store_().AddBeanMethod(form, ignored, name, method);
}

void TVForms::AddBeanListener(const std::string& form, const std::string& ignored, const std::string& name,
                              const std::string& kind)
{
    store_().AddBeanListener(form, ignored, name, kind);
}

void TVForms::AddBeanEvent(const std::string& form, const std::string& ignored, const std::string& name,
                           const std::string& kind, const std::string& event)
{
    store_().AddBeanEvent(form, ignored, name, kind, event);
}

// ---- beans and their state files

std::vector<std::string> TVForms::OtherVisualForms(const std::string& form)
{
    std::vector<std::string> forms;
    for (const std::string& file : project_->GetFiles()) {
        // Forms go by their file name without directory and extension, the name they are stored
        // under.
        const std::string base = toolbox::getFilenameBody(file);
        if (base != form && design::IsJavaIdentifier(base) && project_->IsVisualForm(file))
            forms.push_back(base);
    }
    return forms;
}

std::string TVForms::BeanFileName(const std::string& form, const std::string& name)
{
    // A usable stored name wins. Otherwise the bean's own name is taken, unless another visual
    // form has a bean of that name: Timer1 in form Main becomes Main_Timer1 if form Other has a
    // Timer1 too.
    const ObjectStore store = store_();
    const std::string stored = store.PropertyValue(form, kBean, name, kBeanFileKey, kBeanFileType);
    if (design::IsJavaIdentifier(stored))
        return stored;
    for (const std::string& other : OtherVisualForms(form))
        if (store.ClassOf(other, name) == kBean)
            return form + "_" + name;
    return name;
}

void TVForms::ChooseBeanFile(const std::string& form, const std::string& name, const std::string& file)
{
    // Written with the same type and key that BeanFileName and SerializeBeans read it back with.
    store_().AddBeanProperty(form, kBean, name, kBeanFileType, kBeanFileKey, file);
}

void TVForms::SerializeBeans()
{
    const std::string output = Vars ? Vars->Dirs.OUT_PATH : std::string();
    // State names given out so far in this run, across all forms. The order of the project's files
    // therefore decides which bean keeps a contested name.
    std::vector<std::string> taken;
    for (const std::string& file : project_->GetFiles()) {
        const std::string form = toolbox::getFilenameBody(file);
        if (!project_->IsVisualForm(file) || !design::IsJavaIdentifier(form))
            continue;
        const ObjectStore store = store_();
        for (const std::string& name : store.ObjectList(form)) {
            if (store.ClassOf(form, name) != kBean || !design::IsJavaIdentifier(name))
                continue;
            // An empty or unusable stored name falls back to the bean's own name.
            std::string state = store.PropertyValue(form, kBean, name, kBeanFileKey, kBeanFileType);
            if (!design::IsJavaIdentifier(state))
                state = name;
            // Two beans of the project never share a state file: the later one takes its
            // form's name, and its code is made anew to read it.
            if (std::find(taken.begin(), taken.end(), state) != taken.end()) {
                // If forms A and B both have a Timer1 with no stored file name, A's state goes to
                // Timer1.ser and B's to B_Timer1.ser. The new name is stored between removing and
                // inserting the code, so the code made anew picks it up, and later runs find it in
                // the store.
                state = form + "_" + name;
                code_->RemoveObjectCode(form, ConvertFrom(), kBean, name);
                ChooseBeanFile(form, name, state);
                code_->InsertObjectCode(form, kBean, name);
            }
            taken.push_back(state);
            commands_->SerializeBean(form, kBean, name, platform::joinPath(output, state + ".ser"));
        }
    }
}
