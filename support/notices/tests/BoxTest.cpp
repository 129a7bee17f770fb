/*
 * Tests the boxes from the C entries down to the presenter, where ScriptedMessageBoxes records
 * each box and supplies the answer. The fixture writes an English setting, initializes and updates
 * before each test. The tests then compare owner, text, caption and style of the last recorded
 * box, and the last test repeats the path through a library opened at run time.
 */
#include "notices/Notices.h"
#include "notices/NoticesExports.h"
#include "platform/FileIO.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"
#include "toolbox/ShortString.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using platform::ScriptedMessageBoxes;
using toolbox::ShortString;

namespace {

class NoticesBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The texts belong to the process and outlive a test; EntriesByOrdinal, for one, leaves
        // them German. So the setting is written first and then read by Rtm_Update().
        platform::writeFileAtomically(platform::configFile("TELMAROX.INI"), "[LANGUAGE]\nLanguage=2\n");
        Rtm_Initialize(&mainWindow_);
        Rtm_Update();
    }

    int show(int type, std::string_view msgId, std::string_view prefix, std::string_view titleId, void* wnd)
    {
        // The temporary short strings live until the end of the full expression, so the pointers
        // from data() hold for the whole call.
        return Rtm_Message_Show(type, ShortString(msgId).data(), ShortString(prefix).data(),
                                ShortString(titleId).data(), wnd);
    }

    // Needs at least one box shown before, since back() on an empty list is undefined.
    const ScriptedMessageBoxes::Shown& lastBox() const { return boxes_.shown().back(); }

    testing_support::ScratchEnvironment environment_;
    ScriptedMessageBoxes boxes_;
    // Built from boxes_, so it must stay below it: members are built in this order and destroyed
    // in reverse.
    platform::ScopedMessageBoxPresenter scope_{boxes_};
    int mainWindow_ = 0; // stands for the caller's main window object
    int otherWindow_ = 0;
};

} // namespace

TEST_F(NoticesBox, PrefixTitleStyleAndAnswer)
{
    // Only the first box gets a scripted answer; the boxes of the loop below have none and are
    // expected to return IDOK.
    boxes_.script({platform::IDNO});
    EXPECT_EQ(show(platform::MB_YESNOCANCEL, "ER_M_SAVEFILECHANGES", "App.java: ", "ER_T_CLOSING", &otherWindow_),
              platform::IDNO);
    EXPECT_EQ(lastBox().owner, &mainWindow_); // Wnd has no effect
    EXPECT_EQ(lastBox().text, "App.java: Save changes to ");
    EXPECT_EQ(lastBox().caption, "Closing...");
    EXPECT_EQ(lastBox().style, platform::MB_YESNOCANCEL);

    struct Case { const char* msgId; const char* prefix; const char* titleId; const char* text; const char* caption; };
    // An unknown message id leaves just the prefix. Ids are neither folded in case nor trimmed: a
    // trailing or leading space makes them unknown.
    const Case cases[] = {
        {"ER_M_CANTOPENFILE", "", "ER_T_ERROR", "Unable to open file.", "Error!"},
        {"ER_M_UNKNOWN", "x.java: ", "ER_T_ERROR", "x.java: ", "Error!"},
        {"er_m_cantopenfile", "", "ER_T_Error", "", ""},
        {"ER_M_CANTOPENFILE ", "", " ER_T_ERROR", "", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msgId);
        EXPECT_EQ(show(platform::MB_OK, c.msgId, c.prefix, c.titleId, nullptr), platform::IDOK);
        EXPECT_EQ(lastBox().text, c.text);
        EXPECT_EQ(lastBox().caption, c.caption);
    }
    // One scripted box and five from the table.
    EXPECT_EQ(boxes_.shown().size(), 6u); // unknown ids still show their box
}

TEST_F(NoticesBox, OwnerIsTheWindowOfTheLastInitialize)
{
    show(platform::MB_OK, "ER_M_PROJECTEXISTS", "", "ER_T_WARNING", &otherWindow_);
    EXPECT_EQ(lastBox().owner, &mainWindow_);

    Rtm_Initialize(&otherWindow_);
    // The former owner is passed as wnd, so a box that used the argument would fail the next
    // check.
    show(platform::MB_OK, "ER_M_PROJECTEXISTS", "", "ER_T_WARNING", &mainWindow_);
    EXPECT_EQ(lastBox().owner, &otherWindow_);
    EXPECT_EQ(lastBox().text, "Project already exists!"); // texts survive the new initialisation

    // The C++ functions and the C entries work on the same state, so either may set the owner for
    // the other.
    notices::initialize(&mainWindow_);
    EXPECT_EQ(notices::ownerWindow(), &mainWindow_);
    notices::messageShow(platform::MB_OKCANCEL, notices::ER_M_CREATEDIR, "/home/u/new: ", notices::ER_T_ATTENTION);
    EXPECT_EQ(lastBox().owner, &mainWindow_);
    EXPECT_EQ(lastBox().text, "/home/u/new: Directory does not exist. Create?");
}

// A prefix of 255 bytes (the most a short string holds) is followed by the whole message.
TEST_F(NoticesBox, LongPrefixKeepsTheWholeMessage)
{
    // The joined text has 255 + 23 = 278 bytes, more than a length byte can express, so it must
    // not pass through a short string again.
    const std::string prefix(255, 'p');
    show(platform::MB_OK, "ER_M_SEARCHSTRINGNOTFOUND", prefix, "ER_T_INFORMATION", nullptr);
    EXPECT_EQ(lastBox().text, prefix + "Searchstring not found.");

    const std::string longer(400, 'q'); // the C++ interface has no limit
    notices::messageShow(platform::MB_OK, "ER_M_SEARCHSTRINGNOTFOUND", longer, "ER_T_INFORMATION");
    EXPECT_EQ(lastBox().text, longer + "Searchstring not found.");
}

// Callers bind the library at run time and call its entries by ordinal.
TEST_F(NoticesBox, EntriesByOrdinal)
{
    // Joined without a separator, so programDirectory() has to end in a slash.
    const std::string path = platform::programDirectory() + "libnotices.so";
    // RTLD_NOW resolves the functions at once, so an unresolved one fails here and not in a later
    // call.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    // dlsym gives the address of the array itself, hence the cast to a pointer to its elements.
    const auto* table = static_cast<const void* const*>(::dlsym(library, "Rtm_OrdinalTable"));
    ASSERT_NE(table, nullptr);

    const struct { int ordinal; const char* name; } entries[] = {
        {3, "Rtm_Message_Show"}, {7, "Rtm_Initialize"}, {8, "Rtm_Update"}, {9, "Rtm_Init_GetLanguage"}};
    for (const auto& e : entries)
        EXPECT_EQ(table[e.ordinal], ::dlsym(library, e.name)) << e.name;
    // Together with the entries above this covers the indexes 0 to 9.
    for (int unused : {0, 1, 2, 4, 5, 6})
        EXPECT_EQ(table[unused], nullptr);

    platform::writeFileAtomically(platform::configFile("TELMAROX.INI"), "[LANGUAGE]\nLanguage=1\n");
    reinterpret_cast<decltype(&Rtm_Initialize)>(table[7])(&otherWindow_);
    // Already 1 before the update, because this entry reads the file; the texts turn German only
    // with the call of ordinal 8.
    EXPECT_EQ(reinterpret_cast<decltype(&Rtm_Init_GetLanguage)>(table[9])(), 1);
    reinterpret_cast<decltype(&Rtm_Update)>(table[8])();
    boxes_.script({platform::IDCANCEL});
    const int pressed = reinterpret_cast<decltype(&Rtm_Message_Show)>(table[3])(
        platform::MB_OKCANCEL, ShortString("ER_M_RESETPROGRAM").data(), ShortString("").data(),
        ShortString("ER_T_ATTENTION").data(), nullptr);
    EXPECT_EQ(pressed, platform::IDCANCEL);
    // Works only if a box raised through the table reaches the presenter that the fixture set.
    EXPECT_EQ(lastBox().owner, &otherWindow_);
    EXPECT_EQ(lastBox().text, "Programm zurücksetzen?");
    EXPECT_EQ(lastBox().caption, "Achtung!");
    ::dlclose(library);
}
