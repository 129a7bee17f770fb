/*
 * Builds a scratch program tree with two real fonts and one bogus one, points the program
 * directory at it, and checks how many fonts register and how many beeps the failures cause.
 */
#include "platform/testing/TestApplication.h"
#include "platform/qt/FontRegistry.h"

#include "platform/Beep.h"
#include "platform/FileIO.h"
#include "platform/testing/ScratchDir.h"

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using testing_support::application;
using testing_support::ScratchDir;

namespace {

const char* const SampleFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

TEST(FontRegistry, FontsThatCannotBeAddedBeepAndTheRestAreAdded)
{
    application();
    ASSERT_TRUE(std::filesystem::exists(SampleFont));
    ScratchDir tree;
    std::filesystem::create_directories(tree.file("DATA"));
    std::filesystem::copy_file(SampleFont, tree.file("DATA/COUR.TTF"));
    std::filesystem::copy_file(SampleFont, tree.file("DATA/ROMAN_6.TTF"));
    tree.write("DATA/HELVET12.TTF", "not a font");

    const char* previous = std::getenv("MERIDOLE_PROGRAM_DIR");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("MERIDOLE_PROGRAM_DIR", tree.path().c_str(), 1);
    int beeps = 0;
    platform::setBeepHandler([&] { ++beeps; });

    // The two copies of the sample font make up the 2; HELVET12.TTF exists but holds plain text,
    // so it is not counted.
    EXPECT_EQ(platform::registerDataFonts(), 2);
    EXPECT_EQ(beeps, 15);

    // The handler holds a reference to the local beeps, so it must not outlive this test.
    platform::setBeepHandler({});
    setenv("MERIDOLE_PROGRAM_DIR", saved.c_str(), 1);
    EXPECT_FALSE(platform::addFontFile(tree.file("DATA/HELVET12.TTF")));
    EXPECT_FALSE(platform::addFontFile(tree.file("DATA")));
}
