// Binds the toolbox the way its callers do: load the library from the program directory, take
// the ordinal table, call entry N.
#include "toolbox/ShortString.h"
#include "toolbox/ToolboxExports.h"
#include "platform/ProgramDirs.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <stdexcept>

namespace {

// Loads the library for each test and looks up its table. A fatal failure in SetUp skips the test
// body, so tests can use table_ without a null check.
class ToolboxOrdinals : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Joined without a separator, so programDirectory must end in one.
        const std::string path = platform::programDirectory() + "libtoolbox.so";
        // RTLD_NOW makes an unresolved symbol fail here and not in a later call.
        library_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library_, nullptr) << ::dlerror();
        table_ = static_cast<const void* const*>(::dlsym(library_, "Fcs_OrdinalTable"));
        ASSERT_NE(table_, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when there may be nothing to close.
        if (library_)
            ::dlclose(library_);
    }

    // Neither the ordinal's range nor the type is checked; Entry must be the entry's exact
    // function pointer type.
    template <typename Entry>
    Entry entry(int ordinal) const { return reinterpret_cast<Entry>(table_[ordinal]); }

    void* library_ = nullptr;
    const void* const* table_ = nullptr;
};

} // namespace

TEST_F(ToolboxOrdinals, EveryOrdinalIsItsNamedEntry)
{
    // Written out apart from the library's table, so a swapped pair there shows up here.
    const char* const names[FCS_ORDINAL_COUNT + 1] = {
        nullptr,
        "Fcs_GetFilenameBody", "Fcs_IsLetter", "Fcs_ExtractFilePath", "Fcs_StrPCopy",
        "Fcs_IntToStr", "Fcs_ExtractFileName", "Fcs_Lowercase", "Fcs_Strcopy",
        "Fcs_AllocMem", "Fcs_StrAlloc", "Fcs_StrDispose", "Fcs_StrToInt",
        "Fcs_FileExists", "Fcs_StrPas", "Fcs_StrCat", "Fcs_FileGetAttr",
        "Fcs_FileSetAttr", "Fcs_faHidden", "Fcs_faArchive", "Fcs_ExtractFileDir",
        "Fcs_ExtractFileExt", "Fcs_CreateDir", "Fcs_IsNumber", "Fcs_upperCase",
    };
    EXPECT_EQ(table_[0], nullptr);
    for (int ordinal = 1; ordinal <= FCS_ORDINAL_COUNT; ++ordinal) {
        SCOPED_TRACE(names[ordinal]);
        const void* byName = ::dlsym(library_, names[ordinal]);
        // Stops at a missing name, so two nulls cannot pass as equal.
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(table_[ordinal], byName);
    }
}

TEST_F(ToolboxOrdinals, CallsThroughOrdinals)
{
    toolbox::ShortString out;
    entry<decltype(&Fcs_IntToStr)>(5)(out.data(), -123);
    EXPECT_EQ(out.str(), "-123");

    entry<decltype(&Fcs_ExtractFileExt)>(21)(out.data(), toolbox::ShortString("/src/App.java").data());
    EXPECT_EQ(out.str(), ".java");

    EXPECT_EQ(entry<decltype(&Fcs_faArchive)>(19)(), 32);

    auto strToInt = entry<decltype(&Fcs_StrToInt)>(12);
    // 16 and not 10 shows that the hex branch ran.
    EXPECT_EQ(strToInt(toolbox::ShortString("$10").data()), 16);
    try {
        strToInt(toolbox::ShortString("x1").data());
        // Reached only if the call returns normally.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "'x1' ist kein gültiger Integerwert");
    }
}
