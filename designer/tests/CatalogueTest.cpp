// The shipped object catalogue and form templates: template lines that the interpreter and the
// code removal can rely on, and generated forms that compile with the kit's javac.
#include "JavaKit.h"

#include "designer/controller/TVForms.h"
#include "designer/formsource/FormSource.h"
#include "designer/store/ObjectStore.h"
#include "designer/templates/TCompileLines.h"
#include "editor/control/TxEditor.h"
#include "editor/helpers/JavaText.h"
#include "platform/TextCodec.h"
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

// Each form's source in an editor control of its own.
class Pages : public FormPages {
public:
    TxEditor& page(const std::string& form)
    {
        auto& slot = pages_[form];
        if (!slot) {
            slot = std::make_unique<TxEditor>();
            slot->SetFontMetrics(-13, 8);
            slot->SetBounds(800, 10000 * slot->LineHeight());
        }
        return *slot;
    }
    TxEditor* FormPage(const std::string& form) override { return &page(form); }

    void setText(const std::string& form, const std::string& text)
    {
        page(form).Lines.clear();
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            page(form).Lines.push_back(platform::toUtf32(line));
    }
    std::string text(const std::string& form)
    {
        std::string text;
        for (const std::u32string& line : page(form).Lines)
            text += platform::toUtf8(line) + "\n";
        return text;
    }

private:
    std::map<std::string, std::unique_ptr<TxEditor>> pages_;
};

// A new visual form's source: its template with "\Name\" for the form's name.
std::string newFormSource(const std::string& preFile, const std::string& form)
{
    std::string text = platform::readFileBytes(platform::programPath("DATA/" + preFile)).value();
    for (size_t at = text.find("\\Name\\"); at != std::string::npos; at = text.find("\\Name\\", at))
        text.replace(at, 6, form);
    return text;
}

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
    const std::string& form() const { return form_; }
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
    const std::string text = newFormSource(preFile, form);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);

    for (const auto& [cls, name] : design.objects()) {
        for (const auto& [part, landmark] : FormSource::Parts()) {
            size_t anchor = lineWith(lines, landmark);
            if (anchor != std::string::npos && part != std::string_view("Typedef"))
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
        for (const auto& [part, landmark] : FormSource::Parts()) {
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
        for (const auto& [part, landmark] : FormSource::Parts())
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
    EXPECT_EQ(std::count_if(menus.begin(), menus.end(), [](const std::string& l) { return l.find("new java.awt.Menu (") != std::string::npos; }), 2);
    EXPECT_EQ(std::count_if(menus.begin(), menus.end(), [](const std::string& l) { return l.find("new java.awt.MenuItem (") != std::string::npos; }), 3);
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

namespace {

// The listener classes and handler methods of the objects' events, as the inspector makes them.
void addListenersAndHandlers(const DesignedForm& design, FormSource& source,
                             const std::vector<std::pair<std::string, std::string>>& objects)
{
    const std::string& form = design.form();
    for (const auto& [cls, name] : objects)
        for (const std::string& event : design.store().EventList(form, cls, name))
            if (const std::string listener = design.store().ListenerOfEvent(form, cls, name, event); !listener.empty())
                source.AddListener(form, cls, name, listener);
    for (const auto& [handler, eventClass] : design.handlers())
        if (std::any_of(objects.begin(), objects.end(), [&](const auto& object) { return handler.starts_with(object.second); }))
            source.AddMethod(form, handler, "private", "void", eventClass + " e");
}

int compileForm(const testing_support::ScratchDir& work, const std::string& form, const std::string& source,
                std::string& errors)
{
    const std::string file = work.write(form + ".java", source);
    const std::string errorFile = work.file(form + ".errors");
    const int exitCode = design_testing::runKitProgram(
        "javac", {"-encoding", "UTF-8", "-nowarn", "-Xlint:-removal", "-classpath", platform::programPath("lib"), "-d",
                  work.file("classes"), file},
        work.path(), errorFile);
    errors = platform::readFileBytes(errorFile).value_or("");
    return exitCode;
}

} // namespace

// Every part of every class through the code routines into each new-form template and each
// main source of a new project (application, applet, both, bean, with the AWT import line a new
// project has by default: font values name their styles as Font.BOLD): listener classes and
// handler methods as the inspector makes them, the code of every object, javac, and the objects'
// code removed again down to the text before it.
TEST(Catalogue, FormCodeOfEveryClassCompilesAndComesOutWhole)
{
    testing_support::ScratchDir work;
    for (const char* kind : {"Frame", "Window", "Dialog", "SAL", "APP", "TWI", "bc"}) {
        const std::string form = std::string("Coded") + kind;
        DesignedForm design(form);
        Pages pages;
        TCompileLines compileLines([&design] { return design.store(); });
        FormSource source(pages, [&design] { return design.store(); }, &compileLines);
        const bool mainSource = std::string_view(kind).size() <= 3;
        pages.setText(form, (mainSource ? "import java.awt.*;\n" : "") + newFormSource(std::string(kind) + ".pre", form));
        // A bean's main source is a canvas, no container: it takes the form's own code only.
        std::vector<std::pair<std::string, std::string>> objects = design.objects();
        if (std::string_view(kind) == "bc")
            std::erase_if(objects, [](const auto& object) { return object.first != ObjectStore::FormClass; });

        addListenersAndHandlers(design, source, objects);
        const std::string withHandlers = pages.text(form);

        for (const auto& [cls, name] : objects)
            source.InsertObjectCode(form, cls, name);
        const std::string coded = pages.text(form);
        for (const auto& [cls, name] : objects)
            EXPECT_NE(coded.find(name), coded.rfind(name)) << kind << " " << name;
        std::string errors;
        EXPECT_EQ(compileForm(work, form, coded, errors), 0) << kind << ":\n" << errors << "\n" << coded;

        for (const auto& [cls, name] : objects)
            source.RemoveObjectCode(form, 0, cls, name);
        EXPECT_EQ(pages.text(form), withHandlers) << kind;
    }
}

// A form of a version 5.00 project, its code made from the old catalogue, is converted as it is
// opened: its text then equals that of the same form made with the current catalogue.
TEST(Catalogue, AConvertedFormEqualsAFreshOne)
{
    const std::vector<std::pair<std::string, std::string>> objects = {
        {"Label", "Label1"}, {"Button", "Button1"}, {"Checkbox", "Checkbox1"},
        {"TextField", "TextField1"}, {"TextArea", "TextArea1"}, {"List", "List1"},
    };
    // The older model's events by their old and their current names.
    const std::vector<std::pair<std::string, std::string>> events = {
        {"ACTION_EVENT", "Action"}, {"GOT_FOCUS", "GotFocus"}, {"LOST_FOCUS", "LostFocus"},
        {"MOUSE_DOWN", "MouseDown"}, {"MOUSE_UP", "MouseUp"},
    };
    TVars vars;
    TVars* saved = Vars;
    Vars = &vars;
    std::map<int, std::string> made;
    for (const int from : {500, 0}) {
        testing_support::ScratchDir scratch;
        const auto store = [&scratch] { return ObjectStore(scratch.file("Temp.qnp"), platform::programDirectory()); };
        const bool old = from == 500;
        for (const auto& [cls, name] : objects) {
            store().AddObject("Form1", "Form1", cls, name, "8", "16", "64", "32");
            store().WriteValue("Form1", name, "Items0", "first of " + name);
            for (const auto& [oldName, newName] : events)
                store().WriteValue("Form1", name, old ? oldName : newName, name + newName);
        }
        Pages pages;
        TCompileLines compileLines(store);
        FormSource source(pages, store, &compileLines);
        pages.setText("Form1", newFormSource("Frame.pre", "Form1"));
        vars.Project.Convertfrom = vars.Project.Convertto = from;
        source.InsertObjectCode("Form1", ObjectStore::FormClass, "Form1");
        for (const auto& [cls, name] : objects)
            source.InsertObjectCode("Form1", cls, name);
        if (old) {
            EXPECT_NE(pages.text("Form1").find("return Button1Action (e);"), std::string::npos);
            // Opened in this version: converted.
            vars.Project.Convertto = 610;
            TVForms forms(store, &compileLines);
            forms.SetFormCode(&source);
            forms.OpenForm("Form1");
            EXPECT_EQ(store().PropertyValue("Form1", "Button", "Button1", "Action", "Event"), "Button1Action");
        }
        made[from] = pages.text("Form1");
    }
    EXPECT_EQ(made[500], made[0]);
    EXPECT_NE(made[0].find("{ Button1Action (e); return true; }"), std::string::npos) << made[0];
    Vars = saved;
}

namespace {

// Texts that end, bend or leave a literal when they are pasted into one as they stand.
const std::vector<std::string> kHostileTexts = {
    "Say \"hi\" in C:\\temp",
    "C:\\users\\new",
    "\\u000a and \\u0022 typed",
    "*/ /* // end",
    "tab\there",
    "Gr\u00fc\u00dfe \u20ac \u65e5\u672c \u2603 \U0001F600",
    "\"); System.out.println (\"INJECTED",
};

// Every text property and entry of every palette class gets a hostile text (the n-th object the
// n-th text, and so on round).
void giveHostileTexts(DesignedForm& design)
{
    size_t n = 0;
    for (const auto& [cls, name] : design.objects()) {
        if (cls == ObjectStore::BeanClass)
            continue;
        for (const std::string& property : design.store().PropertyList(design.form(), cls, name)) {
            const std::string type = design.store().PropertyType(design.form(), cls, name, property);
            if (type == "java.lang.String" || type == "Path" || type == "Filename")
                design.store().WriteValue(design.form(), name, property, kHostileTexts[n++ % kHostileTexts.size()]);
        }
        for (const char* key : {"Items0", "Items00", "Items01", "Items1", "Items10"})
            design.store().WriteValue(design.form(), name, key, kHostileTexts[n++ % kHostileTexts.size()]);
    }
}

} // namespace

// Texts with quotes, backslashes, typed unicode escapes, comment ends, control characters and
// characters of any script go into the code of every class as the texts of string literals: the
// form compiles, in a UTF-8 source and in a Windows-1252 one (which takes \uXXXX for what it
// cannot hold and stays Windows-1252 when saved), and no text leaves its literal.
TEST(Catalogue, TextsOfEveryClassStayInsideTheirLiterals)
{
    testing_support::ScratchDir work;
    for (const platform::TextEncoding encoding : {platform::TextEncoding::Utf8, platform::TextEncoding::Windows1252}) {
        const bool codePage = encoding == platform::TextEncoding::Windows1252;
        const std::string form = codePage ? "HostileCodePage" : "HostileUtf8";
        DesignedForm design(form);
        giveHostileTexts(design);
        Pages pages;
        TCompileLines compileLines([&design] { return design.store(); });
        FormSource source(pages, [&design] { return design.store(); }, &compileLines);
        // A source of the code page: a comment with an umlaut in it, in that code page.
        const std::string file = work.file(form + ".java");
        const std::string text = "// Gr\u00fc\u00dfe\n" + newFormSource("Frame.pre", form);
        work.write(form + ".java", platform::encodeText(text, encoding));
        pages.page(form).LoadText(file);
        ASSERT_EQ(pages.page(form).Encoding(), encoding);
        std::vector<std::pair<std::string, std::string>> objects = design.objects();
        std::erase_if(objects, [](const auto& object) { return object.first == ObjectStore::BeanClass; });
        addListenersAndHandlers(design, source, objects);
        for (const auto& [cls, name] : objects)
            source.InsertObjectCode(form, cls, name);
        pages.page(form).SaveWithBackup(file, false);
        const std::string saved = platform::readFileBytes(file).value();
        EXPECT_EQ(platform::decodeText(saved).encoding, encoding);

        const std::string errorFile = work.file(form + ".errors");
        const int exitCode = design_testing::runKitProgram(
            "javac", {"-encoding", codePage ? "windows-1252" : "UTF-8", "-nowarn", "-Xlint:-removal", "-classpath",
                      platform::programPath("lib"), "-d", work.file("classes"), file},
            work.path(), errorFile);
        const std::string coded = pages.text(form);
        EXPECT_EQ(exitCode, 0) << platform::readFileBytes(errorFile).value_or("") << "\n" << coded;
        std::istringstream lines(coded);
        size_t injected = 0;
        for (std::string line; std::getline(lines, line);)
            if (const size_t at = line.find("INJECTED"); at != std::string::npos) {
                ++injected;
                EXPECT_EQ(javatext::PlaceAtEnd(platform::toUtf32(line.substr(0, at))), javatext::Place::String) << line;
            }
        EXPECT_GT(injected, 0u);
        EXPECT_EQ(coded.find("\u65e5") == std::string::npos, codePage) << coded;
    }
}

// A menu bar with ten menus, and entries Items10 and Items11 under the second: the code makes
// the ten menus, the second with its two entries, and no menu from Items10 and Items11.
TEST(Catalogue, AMenuBarsCodeStopsAtTheTenthEntryOfALevel)
{
    DesignedForm design("Menus");
    const std::string name = "MenuBar7";
    for (int i = 0; i < 10; ++i)
        design.store().WriteValue("Menus", name, "Items" + std::to_string(i), "Menu" + std::to_string(i));
    design.store().WriteValue("Menus", name, "Items11", "Item11");
    const std::vector<std::string> lines = design.generate("MenuBar", name, "Init");
    const auto count = [&lines](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("new java.awt.Menu ("), 10);
    EXPECT_EQ(count("new java.awt.Menu (\"Menu9\")"), 1);
    EXPECT_EQ(count("new java.awt.Menu (\"Items10"), 0);
    EXPECT_EQ(count("new java.awt.Menu (\"Item11"), 0);
    EXPECT_EQ(count("new java.awt.MenuItem (\"Items10 of MenuBar7\")"), 1);
    EXPECT_EQ(count("new java.awt.MenuItem (\"Item11\")"), 1);
}

