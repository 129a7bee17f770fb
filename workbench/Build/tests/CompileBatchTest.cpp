// The build batch and the class path: the batch's text for the option sets, values that the
// shell must take as they stand, line breaks refused, and the one class path.
#include "workbench/Build/CompileBatch.h"
#include "workbench/Core/ClassPath.h"

#include "platform/FileIO.h"
#include "platform/Process.h"
#include "platform/testing/ScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace build;

namespace {

CompileBatch batchFor(TCompilerOptionsRec options)
{
    CompileBatch batch;
    batch.KitDirectory = "/usr/lib/jvm/kit";
    batch.TempDirectory = "/run/user/1000/meridole";
    batch.SourceName = "App.java";
    batch.Options = options;
    batch.Classpath = "CP";
    batch.OutputDirectory = "/home/u/OUTPUT";
    return batch;
}

std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

} // namespace

TEST(CompileBatch, TextWithOptions)
{
    TCompilerOptionsRec none;
    none.Debuginfo = false;
    const std::string text = CompileBatchText(batchFor(none));
    EXPECT_EQ(text,
              "LC_ALL=C.UTF-8 '/usr/lib/jvm/kit/bin/javac' -J-Duser.language=en -J-Duser.country=US -proc:none "
              "-encoding UTF-8 -classpath CP -d '/home/u/OUTPUT' '/run/user/1000/meridole/App.java'\n"
              "echo $? >'/run/user/1000/meridole/javac.status'\n"
              "cp '/run/user/1000/meridole/ERROR.tmp' '/run/user/1000/meridole/ERROR.ntk.part' && "
              "mv -f '/run/user/1000/meridole/ERROR.ntk.part' '/run/user/1000/meridole/ERROR.ntk'\n"
              "exit 0\n");

    // Every flag: those javac 17 lacks are left out, "No write" compiles into a scratch directory.
    TCompilerOptionsRec all{true, true, true, true, true, true, true, "", true};
    EXPECT_EQ(firstLine(CompileBatchText(batchFor(all))),
              "LC_ALL=C.UTF-8 '/usr/lib/jvm/kit/bin/javac' -J-Duser.language=en -J-Duser.country=US -proc:none "
              "-encoding UTF-8 -g -nowarn -O -verbose -deprecation -classpath CP "
              "-d '/run/user/1000/meridole/nowrite' '/run/user/1000/meridole/App.java'");

    CompileBatch header = batchFor(TCompilerOptionsRec{});
    header.HeaderDirectory = "/home/u/src";
    EXPECT_EQ(firstLine(CompileBatchText(header)),
              "LC_ALL=C.UTF-8 '/usr/lib/jvm/kit/bin/javac' -J-Duser.language=en -J-Duser.country=US -proc:none "
              "-encoding UTF-8 -g -classpath CP -d '/home/u/OUTPUT' -h '/home/u/src' "
              "'/run/user/1000/meridole/App.java'");
}

TEST(CompileBatch, LineBreaksAreRefused)
{
    for (auto change : std::initializer_list<void (*)(CompileBatch&)>{
             [](CompileBatch& b) { b.Classpath = "a\nrm -rf x"; },
             [](CompileBatch& b) { b.OutputDirectory = "/out\r"; },
             [](CompileBatch& b) { b.TempDirectory = "/t\n"; },
             [](CompileBatch& b) { b.KitDirectory = "/k\nx"; },
             [](CompileBatch& b) { b.SourceName = "A\n.java"; },
             [](CompileBatch& b) { b.HeaderDirectory = "/h\n"; },
         }) {
        testing_support::ScratchDir scratch;
        CompileBatch batch = batchFor(TCompilerOptionsRec{});
        batch.TempDirectory = scratch.path();
        change(batch);
        EXPECT_THROW(WriteCompileBatch(batch), platform::FileError);
        EXPECT_FALSE(std::filesystem::exists(scratch.file("redirector.bat")));
    }
}

// What sh makes of the quoted values: exactly the values, with nothing run.
TEST(CompileBatch, ValuesReachTheCommandAsTheyStand)
{
    testing_support::ScratchDir scratch;
    const std::string odd = scratch.path() + "/it's a $(touch pwned) `touch pwned2` \"dir\" ; & |*";
    std::filesystem::create_directories(odd + "/bin");
    // A stand-in javac that prints its arguments one per line.
    platform::writeFileAtomically(odd + "/bin/javac", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done\n");
    std::filesystem::permissions(odd + "/bin/javac", std::filesystem::perms(0755));
    CompileBatch batch = batchFor(TCompilerOptionsRec{});
    batch.KitDirectory = odd;
    batch.TempDirectory = scratch.path();
    batch.Classpath = odd + ":x';y";
    batch.OutputDirectory = odd;
    WriteCompileBatch(batch);
    scratch.write("ERROR.tmp", "\n");

    platform::ProcessStart how;
    how.program = "/bin/sh";
    how.arguments = {batch.BatchPath()};
    how.workingDirectory = scratch.path();
    how.standardOutput = scratch.file("arguments.txt");
    platform::Process run = platform::Process::start(how);
    EXPECT_EQ(run.wait(), 0);

    std::string expected;
    for (const std::string& argument : JavacArguments(batch))
        expected += argument + "\n";
    EXPECT_EQ(scratch.read("arguments.txt"), expected);
    EXPECT_EQ(scratch.read("javac.status"), "0\n");
    EXPECT_EQ(scratch.read("ERROR.ntk"), "\n");
    EXPECT_FALSE(std::filesystem::exists(scratch.file("pwned")));
    EXPECT_FALSE(std::filesystem::exists(scratch.file("pwned2")));
}

// The user's programs (javac, the application, the debugged program) see the folders in the
// design's order; the workbench's own programs find their classes in lib before any folder of
// the user's, and never see a folder left out.
TEST(ClassPath, TheUsersProgramsOrderAndTheWorkbenchsOwn)
{
    TDirectories dirs;
    dirs.TEMP_PATH = "/t";
    dirs.OUT_PATH = "/o";
    TCompilerOptionsRec options;
    EXPECT_EQ(GetClasspath(dirs, options, "/prog/"), "/t:/prog/userlib:/o:/prog/lib");
    options.Classpath = "/a:/b;/c;;/d e:";
    EXPECT_EQ(GetClasspath(dirs, options, "/prog/"), "/t:/prog/userlib:/o:/prog/lib:/a:/b:/c:/d e");
    EXPECT_EQ(ClasspathEntries(";"), std::vector<std::string>{});

    EXPECT_EQ(OwnProgramsClasspath(dirs, options, "/prog/"), "/prog/lib:/t:/prog/userlib:/o:/a:/b:/c:/d e");
    EXPECT_EQ(OwnProgramsClasspath(dirs, options, "/prog/", {"/o", "/prog/userlib"}), "/prog/lib:/t:/a:/b:/c:/d e");
    // The output folder named again among the option's entries is left out there too.
    options.Classpath = "/o:/a";
    EXPECT_EQ(OwnProgramsClasspath(dirs, options, "/prog/", {"/o"}), "/prog/lib:/t:/prog/userlib:/a");
}

// A class path too long keeps the entries that fit whole.
TEST(ClassPath, WhatFitsOfAClassPathTooLong)
{
    struct Case {
        const char* what;
        std::string option;
        std::string kept;
    };
    const Case cases[] = {
        {"fits", "/a:/bb", "/a:/bb"},
        {"an entry cut", "/a:/bbb", "/a"},
        {"the separator just after the limit", "/abcde:/f", "/abcde"},
        {"separated by ';'", "/a;/b;/cc", "/a;/b"},
        {"a first entry alone too long", "/abcdefg:/h", ""},
        {"an empty entry, then one too long", ":/abcdefg", ""},
        {"characters, not bytes", "/äö:/ü", "/äö:/ü"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FittingClasspath(c.option, 6), c.kept);
    }
}
