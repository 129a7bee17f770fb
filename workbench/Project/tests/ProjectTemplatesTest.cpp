// The texts projects and new files start with: templates of the program tree's DATA directory,
// import lines, the HTML page, and the base-class templates compiled by the kit's own javac.
#include "editor/settings/KitLocator.h"
#include "editor/settings/TVars.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"
#include "platform/StringList.h"
#include "platform/TextCodec.h"
#include "platform/testing/ScratchDir.h"
#include "workbench/Project/ProjectTemplates.h"
#include "workbench/Project/dialogs/BaseClassList.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace workbench;
namespace fs = std::filesystem;

namespace {

enum class Entries { All, WithTemplate, Generated };

// The entries of the table of base-class templates: all, those with a template (the generated
// ones and the visual designer's form templates), or the generated ones.
std::vector<std::string> tableEntries(Entries which)
{
    // Without the variable the table is looked for below the current directory. A table that can't
    // be opened raises no error here: the first getline fails and the list comes back empty.
    const char* source = std::getenv("MERIDOLE_SOURCE_DIR");
    std::ifstream table(std::string(source ? source : ".") + "/workbench/Project/templates/BaseClasses.table");
    std::vector<std::string> entries;
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        // Both words are declared inside the loop, so nothing is carried over from the line
        // before. A blank line leaves entry empty, and that is tested before front(), which needs
        // at least one character.
        std::string entry, base;
        fields >> entry >> base;
        if (entry.empty() || entry.front() == '#')
            continue;
        // The second word decides: "X absent" is listed only under All, "X designer" under All and
        // WithTemplate, and "X" with some other second word, or with none, under all three.
        if (which == Entries::All || (base != "absent" && (which == Entries::WithTemplate || base != "designer")))
            entries.push_back(entry);
    }
    return entries;
}

// Each line gets a line feed, the last one too, so the expected texts end in "\n". A carriage
// return left on a loaded line would show up in the comparison.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

TEST(ProjectTemplatesTest, LoadReplacesTheNameEverywhereOrOnlyFirst)
{
    testing_support::ScratchDir dir;
    // In the file the placeholder reads \Name\, with single backslashes. The third line sets two
    // of them back to back, so the search has to go on right behind the first one's closing
    // backslash. The CR LF ends must not survive loading.
    const std::string file = dir.write("T.pre", "class \\Name\\ { \\Name\\ x; }\r\nno name\r\n\\Name\\\\Name\\\r\n");
    // The name may be given as a path: "/p/Calc.java" is cut down to "Calc" before it is put in.
    EXPECT_EQ(joined(ProjectTemplates::Load(file, "/p/Calc.java", ProjectTemplates::Replace::EveryOccurrence)),
              "class Calc { Calc x; }\nno name\nCalcCalc\n");
    // The first occurrence is counted per line, not per file: lines one and three each lose their
    // first placeholder and keep the second.
    EXPECT_EQ(joined(ProjectTemplates::Load(file, "Calc", ProjectTemplates::Replace::FirstOccurrence)),
              "class Calc { \\Name\\ x; }\nno name\nCalc\\Name\\\n");
    // A missing template gives an empty list instead of an exception, so callers have to test for
    // empty.
    EXPECT_TRUE(ProjectTemplates::Load(dir.file("Missing.pre"), "Calc", ProjectTemplates::Replace::EveryOccurrence).empty());
}

TEST(ProjectTemplatesTest, ImportLinesStandAboveTheTemplateInTheirOrder)
{
    TProjectdata all;
    all.ImportAwt = all.ImportApplet = all.ImportNet = all.ImportUtil = all.ImportIo = all.ImportBeans = true;
    all.ProjectType = 0;
    // Six flags give seven lines because java.lang has no flag and is written every time. The
    // order is fixed by ImportLines, not by the order in which the flags are set.
    EXPECT_EQ(ProjectTemplates::ImportLines(all),
              (std::vector<std::string>{"import java.io.*;", "import java.util.*;", "import java.net.*;", "import java.awt.*;",
                                        "import java.beans.*;", "import java.lang.*;", "import java.applet.*;"}));
    all.ProjectType = 1; // only a standalone application gets the applet line
    // ImportApplet is still set here; the project type alone takes the line away, seven less one.
    EXPECT_EQ(ProjectTemplates::ImportLines(all).size(), 6u);
    TProjectdata none;
    none.ProjectType = 0;
    EXPECT_EQ(ProjectTemplates::ImportLines(none), std::vector<std::string>{"import java.lang.*;"});
}

TEST(ProjectTemplatesTest, HtmlPageAndTemplateNames)
{
    // The caller passes the bare class name, and the page adds ".class" to it.
    EXPECT_EQ(joined(ProjectTemplates::HtmlPage("Calc", "Calc", 300, 150)),
              "<HTML>\n<HEAD>\n<TITLE>Calc</TITLE>\n</HEAD>\n<BODY>\n<APPLET code=Calc.class width=300 height=150>\n"
              "</APPLET>\n</BODY>\n</HTML>\n");
    EXPECT_EQ(ProjectTemplates::MainTemplate(0), platform::programPath("DATA/SAL.pre"));
    EXPECT_EQ(ProjectTemplates::MainTemplate(4), platform::programPath("DATA/bc.pre"));
    // An empty path means that this project type has no main template. It is not an error.
    EXPECT_EQ(ProjectTemplates::MainTemplate(3), "");
    EXPECT_EQ(ProjectTemplates::MainTemplate(5), "");
    EXPECT_EQ(ProjectTemplates::BaseClassTemplate("Frame"), platform::programPath("DATA/Frame.pre"));
    struct Case {
        const char* base;
        int32_t kind;
        bool visual;
    };
    // The base name is compared with its case, so "frame" has no form. The kind matters too:
    // Dialog has a form with kind 0 but none with kind 2, while Frame has one with kind 2.
    for (const Case& c : {Case{"Frame", 2, true}, Case{"Window", 0, true}, Case{"Dialog", 0, true}, Case{"Dialog", 2, false},
                          Case{"frame", 0, false}, Case{"Panel", 0, false}})
        EXPECT_EQ(ProjectTemplates::HasVisualForm(c.base, c.kind), c.visual) << c.base << " " << c.kind;
}

TEST(ProjectTemplatesTest, ANewClassIsImportedOnlyFromAPackage)
{
    // A class without a package declaration yields no line, since Java can't import from the
    // unnamed package.
    EXPECT_TRUE(ProjectTemplates::ImportOfNewClass({"public class Tools", "{", "}"}, "Tools").empty());
    // The declaration need not be on the first line, and blanks inside it are dropped: "de.demo .
    // tools" becomes "de.demo.tools", then ".Tools" is added.
    EXPECT_EQ(ProjectTemplates::ImportOfNewClass({"// x", "package  de.demo . tools ;", "public class Tools {}"}, "Tools"),
              std::vector<std::string>{"import de.demo.tools.Tools;"});
    // A declaration behind a line comment doesn't count.
    EXPECT_TRUE(ProjectTemplates::ImportOfNewClass({"// package de.demo;"}, "Tools").empty());
}

TEST(ProjectTemplatesTest, TheTableOfTemplatesIsTheDialogsList)
{
    // Copied into a vector so that the comparison covers the order and repeated entries as well as
    // the names. An entry added to one side has to be added to the other at the same place.
    const std::vector<std::string> list(BaseClassList.begin(), BaseClassList.end());
    EXPECT_EQ(tableEntries(Entries::All), list);
    EXPECT_EQ(list.front(), "(None)");
    // Every entry the kit has got its template, and no other file did.
    const std::vector<std::string> withTemplate = tableEntries(Entries::WithTemplate);
    // The loop below takes its expectation from the table, so it would accept a further row marked
    // absent whose file is gone too. This count catches that.
    EXPECT_EQ(withTemplate.size(), list.size() - 4); // two misspelt names and the old debugger classes
    for (const std::string& entry : list) {
        const bool expected = std::find(withTemplate.begin(), withTemplate.end(), entry) != withTemplate.end();
        EXPECT_EQ(platform::fileExists(ProjectTemplates::BaseClassTemplate(entry)), expected) << entry;
    }
}

TEST(ProjectTemplatesTest, TemplatesNameEverythingAndHoldTheNameAtMostOnceALine)
{
    std::vector<std::string> templates = {"SAL", "APP", "TWI", "bc", "bcbi"};
    // Only the generated templates join the five main ones; the designer's form templates are not
    // held to the rules below.
    const std::vector<std::string> bases = tableEntries(Entries::Generated);
    templates.insert(templates.end(), bases.begin(), bases.end());
    for (const std::string& name : templates) {
        SCOPED_TRACE(name);
        const auto text = platform::readFileBytes(platform::programPath("DATA/" + name + ".pre"));
        // The assertion ends the whole test at the first unreadable template, because the text is
        // dereferenced from here on.
        ASSERT_TRUE(text);
        // This and the next search cover the whole text, comments included, so a remark containing
        // "import " fails as well.
        EXPECT_EQ(text->find("package "), std::string::npos);
        EXPECT_EQ(text->find("import "), std::string::npos);
        EXPECT_EQ(text->find('#'), std::string::npos);
        for (const std::string& line : platform::splitLines(*text)) {
            // With at most one placeholder a line, both ways of replacing in Load give the same
            // result. The second search starts one character after the first hit, so it would also
            // find a placeholder that shares a backslash with the first.
            const size_t first = line.find("\\Name\\");
            EXPECT_TRUE(first == std::string::npos || line.find("\\Name\\", first + 1) == std::string::npos) << line;
        }
    }
    // The designer generates into the main sources after these landmarks.
    for (const char* name : {"SAL", "APP", "TWI", "bc"}) {
        SCOPED_TRACE(name);
        // An unreadable file counts as empty text, so each landmark is reported as missing for it.
        const std::string text = platform::readFileBytes(platform::programPath(std::string("DATA/") + name + ".pre")).value_or("");
        // The landmarks are plain pieces of text, found anywhere in the file; their order is not
        // checked. A change of spacing or modifiers in a template, such as "public  void init",
        // breaks the match.
        for (const char* landmark : {"public class ", "public void init", "public void start", "public void paint",
                                     "public boolean handleEvent", "private void initListeners"})
            EXPECT_NE(text.find(landmark), std::string::npos) << landmark;
        const std::vector<std::string> lines = platform::splitLines(text);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "//Please do not alter this remark! [QNV5.0tds]");
        EXPECT_EQ(lines[lines.size() - 2], "}");
    }
}

// Every base-class template (the designer's form templates too), made into a class the way "add
// new file" does, compiles with the kit's javac, all in one call.
TEST(ProjectTemplatesTest, BaseClassTemplatesCompileWithTheKit)
{
    const std::string kit = findJavaKit();
    // A machine without a kit fails this test; it is not skipped.
    ASSERT_FALSE(kit.empty()) << "no Java kit";
    testing_support::ScratchDir dir;
    // The -J option hands the language to javac's own virtual machine, so messages are English on
    // every machine. Warnings are turned off to keep the error file short.
    std::vector<std::string> arguments = {"-J-Duser.language=en", "-encoding", "UTF-8", "-nowarn", "-Xlint:none", "-d",
                                          dir.file("classes")};
    int n = 0;
    for (const std::string& entry : tableEntries(Entries::WithTemplate)) {
        // All classes go through one call into one output directory, so each needs a name of its
        // own: New1, New2 and so on.
        const std::string className = "New" + std::to_string(++n);
        const auto lines = ProjectTemplates::Load(ProjectTemplates::BaseClassTemplate(entry), className,
                                                  ProjectTemplates::Replace::FirstOccurrence);
        ASSERT_FALSE(lines.empty()) << entry;
        // Java wants a public class in a file of the same name, hence className for both the file
        // and the placeholder.
        arguments.push_back(dir.write(className + ".java", joined(lines)));
    }
    platform::ProcessStart start;
    start.program = platform::joinPath(kit, "bin/javac");
    start.arguments = arguments;
    // The messages go to a file so that they can be shown below when the exit code isn't 0.
    start.standardError = dir.file("javac.err");
    start.environment = {{"LC_ALL", "C.UTF-8"}};
    const int exitCode = platform::Process::start(start).wait();
    EXPECT_EQ(exitCode, 0) << platform::readFileBytes(dir.file("javac.err")).value_or("");
    // New1 comes from the first entry of the table. Its class file shows that javac wrote its
    // output to the directory given with -d.
    EXPECT_TRUE(platform::fileExists(dir.file("classes/New1.class")));
}
