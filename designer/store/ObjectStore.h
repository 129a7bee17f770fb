#pragma once
// The form description store: the sections of the project's working copy Temp.qnp that
// describe the components of each visual form, and the object catalogue DATA/OBJECTS.vis (and
// the older catalogues DATA/OBJECTS.<version>) that describes every component class.
//
// The store holds no data: every routine opens the files it needs, does its work and lets them
// go, so both files are always current on disk. A missing file, section or key reads as empty.
// Section and key names compare without case, as in every INI file of the system.
#include <string>
#include <string_view>
#include <vector>

class ObjectStore {
public:
    // The class of a form itself and of every JavaBean object.
    static constexpr const char* FormClass = "Visualmain";
    static constexpr const char* BeanClass = "Bean";

    // descriptionFile: the working copy Temp.qnp. programDirectory (with a trailing '/') holds
    // DATA/OBJECTS.vis and the current template, named relative to it by
    // TProjectdata::Catalogue of the settings object (empty: no template yet).
    ObjectStore(std::string descriptionFile, std::string programDirectory);

    // The store of the running workbench: <temporary directory>/Temp.qnp and the program tree.
    static ObjectStore ForWorkbench();
    static std::string DescriptionFile(const std::string& tempDirectory);

    const std::string& Description() const { return description_; }
    std::string FixedCatalogue() const;
    std::string CurrentTemplate() const; // empty while no template is selected

    // ---- the form description
    // The object's class; form may carry a directory and an extension (App.java). The form
    // itself is "Visualmain"; an unknown object has the empty class.
    std::string ClassOf(std::string_view form, std::string_view name) const;
    // The form's objects in file order (the form itself is not listed).
    std::vector<std::string> ObjectList(std::string_view form) const;
    // The first <class><n>, n = 1, 2, ..., that the form does not use yet.
    std::string FreeName(std::string_view form, std::string_view cls) const;

    // ---- catalogue and description together
    // The class's section of the current template, or the object's own (bean) section when the
    // class has none.
    std::vector<std::string> PropertyList(std::string_view form, std::string_view cls, std::string_view name) const;
    std::vector<std::string> EventList(std::string_view form, std::string_view cls, std::string_view name) const;
    std::vector<std::string> MethodList(std::string_view form, std::string_view cls, std::string_view name) const;
    std::string PropertyType(std::string_view form, std::string_view cls, std::string_view name,
                             std::string_view property) const;
    std::string PropertyValue(std::string_view form, std::string_view cls, std::string_view name,
                              std::string_view property, std::string_view type) const;
    std::vector<std::string> ListenerEvents(std::string_view form, std::string_view cls, std::string_view name,
                                            std::string_view kind) const;
    std::string ListenerOfEvent(std::string_view form, std::string_view cls, std::string_view name,
                                std::string_view event) const;
    // The Java event class of an event (fixed catalogue), "Event" when it names none.
    std::string EventClass(std::string_view event) const;
    // Line n (from 1) of the code template [<class>.<part>] of the current template.
    std::string TemplateLine(std::string_view cls, std::string_view part, int n) const;

    // ---- writing the form description
    void AddObject(std::string_view form, std::string_view owner, std::string_view cls, std::string_view name,
                   std::string_view left, std::string_view top, std::string_view width, std::string_view height) const;
    // A line break in a value is stored as a blank: a value is one line of the file.
    void WriteValue(std::string_view form, std::string_view name, std::string_view property,
                    std::string_view value) const;
    // Removes the object from the form's list (other entries keep their order) and erases its
    // value section and its bean sections.
    void DeleteObject(std::string_view form, std::string_view name) const;
    // Renames an object of the form with its value and bean sections. The same name in any case
    // rewrites only the Name key; an empty name, a name that is no Java identifier, a name the
    // form already uses, the form's own name or an object the form does not have change
    // nothing. True when the object carries the new name.
    bool RenameObject(std::string_view form, std::string_view oldName, std::string_view newName) const;
    // Erases every key of the object made of the prefix and one or more digits (the prefix's
    // whole list-entry tree, wherever a level has gaps); the prefix key itself stays.
    void EraseItems(std::string_view form, std::string_view cls, std::string_view name, std::string_view prefix) const;
    // What the designer reports of a bean. A property "name" is stored as "Name".
    void AddBeanProperty(std::string_view form, std::string_view ignored, std::string_view name,
                         std::string_view type, std::string_view property, std::string_view value) const;
    void AddBeanMethod(std::string_view form, std::string_view ignored, std::string_view name,
                       std::string_view method) const;
    void AddBeanListener(std::string_view form, std::string_view ignored, std::string_view name,
                         std::string_view kind) const;
    void AddBeanEvent(std::string_view form, std::string_view ignored, std::string_view name, std::string_view kind,
                      std::string_view event) const;
    // Moves the object's stored event entries to their current names ([EventNameChanges] of
    // the fixed catalogue); used while a project is converted.
    void RenameEvents(std::string_view form, std::string_view name) const;

private:
    std::string description_;
    std::string programDirectory_;
};
