// The shipped object catalogue and form templates: template lines that the interpreter and the
// code removal can rely on, and generated forms that compile with the kit's javac.
#include "JavaKit.h"

#include "designer/store/ObjectStore.h"
#include "designer/templates/TCompileLines.h"
#include "editor/settings/TVars.h"
#include "editor/settings/TxInifile.h"
#include "platform/FileIO.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>

namespace {

const std::vector<std::string> kPalette = {"Label",  "Button", "Checkbox",   "CheckboxGroup", "TextField",
                                           "TextArea", "FileDialog", "MessageFrame", "FindDialog", "Rectangle",
                                           "Image",  "List",   "MenuBar"};

// The code parts in the order of insertion, with the landmark each is inserted after.
const std::vector<std::pair<std::string, std::string>> kParts = {
    {"Typedef", "//Please do not alter this remark! [QNV5.0tds]"},
    {"Class", "public class "},
    {"Init", "public void init"},
    {"Start", "public void start"},
    {"Paint", "public void paint"},
    {"Events", "public boolean handleEvent"},
    {"ProcessEvents", "public void processEvent"},
    {"ComponentEvents", "public void processComponentEvent"},
    {"FocusEvents", "public void processFocusEvent"},
    {"KeyEvents", "public void processKeyEvent"},
    {"MouseEvents", "public void processMouseEvent"},
    {"MouseMotionEvents", "public void processMouseMotionEvent"},
};

std::string catalogueFile()
{
    return platform::programPath("DATA/OBJECTS.vis");
}

bool holdsLiteralAnchor(const std::string& line)
{
    const std::string degree = "\u00b0";
    for (size_t at = line.find('>'); at != std::string::npos; at = line.find('>', at + 1))
        if (at < degree.size() || line.compare(at - degree.size(), degree.size(), degree) != 0)
            return true;
    return false;
}

// A form description with one object of every class, every event handled and every entry set.
class DesignedForm {
public:
    explicit DesignedForm(const std::string& form) : form_(form)
    {
        vars_ = std::make_unique<TVars>();
        saved_ = Vars;
        Vars = vars_.get();
        Vars->Project.Catalogue = "DATA/OBJECTS.vis";
        store_ = std::make_unique<ObjectStore>(scratch_.file("Temp.qnp"), platform::programDirectory());

        for (const std::string& cls : kPalette)
            add(cls, cls + "7");
        add("Bean", "Bean7");
        add("Bean", "Bean8");
        // What the designer reports of a bean, and the file name of the second bean's state.
        for (const char* bean : {"Bean7", "Bean8"}) {
            store_->AddBeanProperty(form, "x", bean, "java.lang.String", "name", bean);
            for (const char* bound : {"Left", "Top", "Width", "Height"})
                store_->AddBeanProperty(form, "x", bean, "int", bound, "20");
            store_->AddBeanProperty(form, "x", bean, "java.lang.String", "BeanName", "java.awt.Canvas");
        }
        store_->AddBeanProperty(form, "x", "Bean8", "Serialised", "SerName", "Other_Bean8");
        objects_.emplace_back(ObjectStore::FormClass, form);
        handleEvents(ObjectStore::FormClass, form);
    }
    ~DesignedForm() { Vars = saved_; }

    const ObjectStore& store() const { return *store_; }
    const std::vector<std::pair<std::string, std::string>>& objects() const { return objects_; }
    // Handler method -> its event class, for the events of the older model and the form's own.
    const std::map<std::string, std::string>& handlers() const { return handlers_; }

    std::vector<std::string> generate(const std::string& cls, const std::string& name, const std::string& part)
    {
        int32_t offset = -1;
        TCompileLines lines([this] { return *store_; });
        return lines.Generate(false, form_, cls, name, part, offset);
    }

private:
    void add(const std::string& cls, const std::string& name)
    {
        store_->AddObject(form_, form_, cls, name, "8", "16", "64", "32");
        for (const char* key : {"Items0", "Items00", "Items01", "Items1", "Items10"})
            store_->WriteValue(form_, name, key, std::string(key) + " of " + name);
        for (const char* key : {"Directory", "File", "Path", "Filename"})
            store_->WriteValue(form_, name, key, "x");
        objects_.emplace_back(cls, name);
        handleEvents(cls, name);
    }

    void handleEvents(const std::string& cls, const std::string& name)
    {
        for (const std::string& event : store_->EventList(form_, cls, name)) {
            if (!store_->ListenerOfEvent(form_, cls, name, event).empty())
                continue;
            const std::string handler = name + event;
            store_->WriteValue(form_, name, event, handler);
            handlers_[handler] = store_->EventClass(event);
        }
    }

    testing_support::ScratchDir scratch_;
    std::unique_ptr<TVars> vars_;
    TVars* saved_ = nullptr;
    std::string form_;
    std::unique_ptr<ObjectStore> store_;
    std::vector<std::pair<std::string, std::string>> objects_;
    std::map<std::string, std::string> handlers_;
};

size_t lineWith(const std::vector<std::string>& lines, const std::string& text, size_t from = 0)
{
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return i;
    return std::string::npos;
}

// The form's source with the code of every object, a handler method for every event handled
// by a method and a listener class (with its registration) for every listener kind.
std::string designedSource(const std::string& preFile, const std::string& form, DesignedForm& design)
{
    std::string text = platform::readFileBytes(platform::programPath("DATA/" + preFile)).value();
    for (size_t at = text.find("\\Name\\"); at != std::string::npos; at = text.find("\\Name\\", at))
        text.replace(at, 6, form);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);

    for (const auto& [cls, name] : design.objects()) {
        for (const auto& [part, landmark] : kParts) {
            size_t anchor = lineWith(lines, landmark);
            if (anchor != std::string::npos && part != "Typedef")
                anchor = lineWith(lines, "{", anchor);
            if (anchor == std::string::npos)
                continue;
            const std::vector<std::string> generated = design.generate(cls, name, part);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(anchor + 1), generated.begin(), generated.end());
        }
        std::vector<std::string> kinds;
        for (const std::string& event : design.store().EventList(form, cls, name))
            if (std::string kind = design.store().ListenerOfEvent(form, cls, name, event);
                !kind.empty() && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                kinds.push_back(kind);
        for (const std::string& kind : kinds) {
            const std::string listener = name + kind + "Listener";
            std::vector<std::string> inner = {"   private class " + listener + " implements " + kind + "Listener",
                                              "      {", "      " + form + " owner=null;",
                                              "      " + listener + " (" + form + " aOwner)", "         {",
                                              "         super ();", "         owner=aOwner;", "         }"};
            const std::string eventType = (kind == "MouseMotion" ? "Mouse" : kind) + "Event";
            for (const std::string& event : design.store().ListenerEvents(form, cls, name, kind))
                for (const char* line : {"      public void ", "         {", "         }"})
                    inner.push_back(line == std::string("      public void ") ? line + event + " (" + eventType + " e)"
                                                                          : std::string(line));
            inner.push_back("      }");
            const size_t marker = lineWith(lines, "//Please do not alter this remark!");
            size_t close = marker;
            while (lines[close].find('}') == std::string::npos)
                --close;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(close), inner.begin(), inner.end());
            const size_t registration = lineWith(lines, "{", lineWith(lines, "private void initListeners")) + 1;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(registration),
                         "      " + name + ".add" + kind + "Listener (new " + listener + " (this));");
        }
    }
    const size_t paint = lineWith(lines, "public void paint");
    for (const auto& [handler, eventClass] : design.handlers())
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(paint),
                     "   private void " + handler + " (" + eventClass + " e) { }");

    std::string source;
    for (const std::string& line : lines)
        source += line + "\n";
    return source;
}

} // namespace

TEST(Catalogue, TemplateLinesFollowTheirRules)
{
    const TxInifile catalogue(catalogueFile());
    std::vector<std::string> classes = kPalette;
    classes.insert(classes.end(), {ObjectStore::FormClass, ObjectStore::BeanClass});
    for (const std::string& cls : classes) {
        if (cls != ObjectStore::BeanClass) {
            EXPECT_FALSE(catalogue.readSection(cls + ".Properties").empty()) << cls;
            EXPECT_FALSE(catalogue.readSection(cls + ".Methods").empty()) << cls;
        }
        EXPECT_FALSE(catalogue.readSection(cls + ".Init").empty()) << cls;
        for (const auto& [part, landmark] : kParts) {
            const auto lines = catalogue.readSectionPairs(cls + "." + part);
            for (size_t i = 0; i < lines.size(); ++i) {
                const std::string where = cls + "." + part + " " + lines[i].first;
                EXPECT_EQ(lines[i].first, std::to_string(i + 1)) << where;
                EXPECT_FALSE(lines[i].second.empty()) << where;
                if (i > 0) {
                    EXPECT_FALSE(holdsLiteralAnchor(lines[i].second)) << where;
                }
            }
        }
    }
    // A bean's own sections hold its description: the catalogue gives it no properties.
    EXPECT_TRUE(catalogue.readSection("Bean.Properties").empty());
    EXPECT_TRUE(catalogue.readSection("Bean.Eventlist").empty());
}

TEST(Catalogue, EveryGeneratedLineHoldsTheObjectsName)
{
    DesignedForm design("Form1");
    for (const auto& [cls, name] : design.objects()) {
        size_t count = 0;
        for (const auto& [part, landmark] : kParts)
            for (const std::string& line : design.generate(cls, name, part)) {
                EXPECT_NE(line.find(name), std::string::npos) << cls << "." << part << ": " << line;
                ++count;
            }
        EXPECT_GT(count, 0u) << cls;
    }
    // The entries of a list reach its code: a loop over the top level, and one level below for menus.
    const auto list = design.generate("List", "List7", "Init");
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const std::string& l) { return l.find(".add (\"") != std::string::npos; }), 2);
    const auto menus = design.generate("MenuBar", "MenuBar7", "Init");
    EXPECT_EQ(std::count_if(menus.begin(), menus.end(), [](const std::string& l) { return l.find("new Menu (") != std::string::npos; }), 2);
    EXPECT_EQ(std::count_if(menus.begin(), menus.end(), [](const std::string& l) { return l.find("new MenuItem (") != std::string::npos; }), 3);
}

TEST(Catalogue, DesignedFormsCompile)
{
    testing_support::ScratchDir work;
    for (const char* kind : {"Frame", "Window", "Dialog"}) {
        const std::string form = std::string("Designed") + kind;
        DesignedForm design(form);
        const std::string source = work.write(form + ".java", designedSource(std::string(kind) + ".pre", form, design));
        const std::string errors = work.file(form + ".errors");
        const int exitCode = design_testing::runKitProgram(
            "javac", {"-encoding", "UTF-8", "-nowarn", "-Xlint:-removal", "-classpath", platform::programPath("lib"), "-d",
                      work.file("classes"), source},
            work.path(), errors);
        EXPECT_EQ(exitCode, 0) << kind << ":\n" << platform::readFileBytes(errors).value_or("") << "\n" << source;
    }
}
