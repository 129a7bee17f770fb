/*
 * Checks how TJavaColorSet turns a property value into Java source and which fields
 * TVars::Initialize sets, clears or keeps. The two tests share nothing.
 */
#include "editor/settings/TJavaColorSet.h"
#include "editor/settings/TVars.h"

#include <gtest/gtest.h>

TEST(TJavaColorSet, ToJavaColor)
{
    struct Case { const char* value; const char* expected; };
    const Case cases[] = {
        {"red", "java.awt.Color(255,0,0)"},
        {"orange", "java.awt.Color(255,200,0)"},
        {"darkGray", "java.awt.Color(64,64,64)"},
        {"yellow", "java.awt.Color(255,255,0)"},
        {"Red", "java.awt.Color(0,0,0)"},       // case matters
        {"purple", "java.awt.Color(0,0,0)"},
        {"", "java.awt.Color(0,0,0)"},
        {"java.awt.Color.red", "java.awt.Color.red"},
        {"new java.awt.Color(1,2,3)", "new java.awt.Color(1,2,3)"},
    };
    const TJavaColorSet colors;
    // A known name gives its colour and an unknown one gives black, but text that is already a
    // java.awt.Color expression passes through unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(colors.ToJavaColor(c.value), c.expected) << c.value;
    EXPECT_EQ(colors.Names[0], "black");
    EXPECT_EQ(colors.Names[12], "yellow");
}

TEST(TVars, CreatedEmptyThenInitialized)
{
    TVars vars;
    EXPECT_EQ(vars.Dirs, TDirectories{});
    EXPECT_EQ(vars.Project, TProjectdata{});
    EXPECT_EQ(vars.AppletWidth, 0);
    EXPECT_FALSE(vars.Project.FullyOpened);

    // Fills the record by position with values mostly unlike the defaults, so that the comparison
    // at the end shows which fields Initialize clears and which two it keeps.
    vars.Project = {true, "Demo", "/p", 2, 77, true, true, true, true, true, true, 610, 500, 610,
                    "DATA/OBJECTS.510", "/src/A.java", false};
    vars.Visual = {"Button1", "java.awt.Button", "Form1"};
    vars.AppletHeight = 1;
    const TDirectories dirs{"xdg-open", "/kit", "/out", "/help", "/tmp/m"};
    vars.Initialize(dirs, 1);

    EXPECT_EQ(vars.Dirs, dirs);
    EXPECT_EQ(vars.Language, 1);
    // The applet size is set, not cleared: the height goes from 1 to 150, the width from 0 to 300.
    EXPECT_EQ(vars.AppletHeight, 150);
    EXPECT_EQ(vars.AppletWidth, 300);
    EXPECT_EQ(vars.Visual, TVisualdata{});

    // No project is open, yet it counts as fully opened so that nothing waits for it.
    TProjectdata expected;
    expected.FullyOpened = true;
    expected.ImportBeans = true;              // kept
    expected.Catalogue = "DATA/OBJECTS.510";  // kept
    EXPECT_EQ(vars.Project, expected);
}
