/*
 * Tests how the language setting reaches the texts. The first test checks the number read from the
 * file, the second a separate set of texts across a series of settings, the third the process's
 * texts, and the last the wording of failures. Writing the file alone changes just the number; the
 * texts follow with an update, so the order of setting, update and check matters in each test.
 */
#include "notices/CatalogueTexts.h"
#include "notices/FailureTexts.h"
#include "notices/Notices.h"
#include "notices/NoticesExports.h"
#include "notices/TShowMessage.h"
#include "platform/FileIO.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

using testing_support::ScratchEnvironment;

namespace {

void writeSettings(const std::string& content)
{
    platform::writeFileAtomically(platform::configFile("TELMAROX.INI"), content);
}

void setLanguage(int value)
{
    // Uses CR LF line ends, while the cases of the first test use LF alone, so both forms get
    // read.
    writeSettings("[LANGUAGE]\r\nLanguage=" + std::to_string(value) + "\r\n");
}

} // namespace

// The setting is read anew on every call, needs no earlier call, and falls back to English.
TEST(NoticesLanguage, ReadFromTheSettingsFile)
{
    ScratchEnvironment environment;
    EXPECT_EQ(Rtm_Init_GetLanguage(), 2); // no file

    struct Case { const char* content; int32_t language; };
    // Section and key match without regard to case, spaces around the value are ignored and
    // hexadecimal is accepted. 3 comes back as read, since only the update sorts out unknown
    // languages. A word, an empty value, a missing key or the key in another section gives 2.
    const Case cases[] = {
        {"[LANGUAGE]\nLanguage=1\n", 1},
        {"[OTHER]\nX=1\n[language]\n  LANGUAGE = 0x1 \n", 1},
        {"[LANGUAGE]\nLanguage=0X2\n", 2},
        {"[LANGUAGE]\nLanguage=3\n", 3},
        {"[LANGUAGE]\nLanguage=Deutsch\n", 2},
        {"[LANGUAGE]\nLanguage=\n", 2},
        {"[LANGUAGE]\nOther=1\n", 2},
        {"[GENERAL]\nLanguage=1\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // Nothing is initialized or updated between the cases, so a value kept from the case
        // before would show.
        writeSettings(c.content);
        EXPECT_EQ(Rtm_Init_GetLanguage(), c.language);
        EXPECT_EQ(notices::language(), c.language);
    }
    // The fallback must also return once a file has been read and then removed.
    std::remove(platform::configFile("TELMAROX.INI").c_str());
    EXPECT_EQ(notices::language(), 2);
}

// 1 and 2 switch every text; another value keeps the texts of the last fill, and before any
// fill it gives English rather than empty boxes.
TEST(NoticesLanguage, SwitchAndFallback)
{
    ScratchEnvironment environment;
    // The process's texts may already be filled by another test, so the state before the first
    // fill needs its own set. It must outlive messages, which keeps a reference to it.
    notices::CatalogueTexts texts; // a fresh set, as at process start
    notices::TShowMessage messages(texts);
    EXPECT_EQ(messages.GetMessageText("ER_M_SAVEFILECHANGES"), "");

    struct Step { int language; const char* title; const char* message; };
    // The same 3 first gives English because nothing is filled, and later keeps the English of the
    // step before it. The 0 after German shows that an unknown value keeps German too.
    const Step steps[] = {
        {3, "Closing...", "Save changes to "},
        {1, "Schließen...", "Speichere änderungen von "},
        {0, "Schließen...", "Speichere änderungen von "},
        {2, "Closing...", "Save changes to "},
        {3, "Closing...", "Save changes to "},
        {1, "Schließen...", "Speichere änderungen von "},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.language);
        setLanguage(step.language);
        messages.Update();
        // Reports the number read, even for 0 and 3, where the texts keep another language.
        EXPECT_EQ(messages.Language(), step.language);
        EXPECT_EQ(messages.GetTitleText("ER_T_CLOSING"), step.title);
        EXPECT_EQ(messages.GetMessageText("ER_M_SAVEFILECHANGES"), step.message);
    }
}

// The same through the library's entries: the process's texts follow Rtm_Update only.
TEST(NoticesLanguage, ProcessTextsChangeOnUpdateOnly)
{
    ScratchEnvironment environment;
    Rtm_Initialize(nullptr);
    setLanguage(1);
    Rtm_Update();
    EXPECT_EQ(notices::titleText("ER_T_ERROR"), "Fehler!");

    setLanguage(2);
    // The file already says English, but the texts were filled before that.
    EXPECT_EQ(notices::titleText("ER_T_ERROR"), "Fehler!");
    Rtm_Initialize(nullptr); // a new initialisation keeps the texts too
    EXPECT_EQ(notices::titleText("ER_T_ERROR"), "Fehler!");
    Rtm_Update();
    EXPECT_EQ(notices::titleText("ER_T_ERROR"), "Error!");

    // Goes through the C++ function this time; 7 is no known language, so the English texts stay.
    setLanguage(7);
    notices::update();
    EXPECT_EQ(notices::titleText("ER_T_ERROR"), "Error!");
}

// File errors are worded in the language of the texts, which a value other than 1 or 2 keeps;
// other failures keep their own words.
TEST(NoticesLanguage, FailuresFollowTheLanguageOfTheTexts)
{
    ScratchEnvironment environment;
    using platform::FileError;
    const FileError readOnly(FileError::Access::Write, "/w/A.java", FileError::ReadOnlyFile,
                             "cannot write /w/A.java: the file is read-only");
    const FileError full(FileError::Access::Write, "/w/A.java", ENOSPC, "cannot write /w/A.java: No space left on device");
    // A number without a known meaning: the German text must still show it, with the system's
    // words in brackets.
    const FileError odd(FileError::Access::Write, "/w/A.java", 4242, "cannot write /w/A.java: Unknown error 4242");
    const FileError unread(FileError::Access::Read, "/w/A.java", 0, "Cannot open file \"/w/A.java\".");

    setLanguage(1);
    notices::update();
    EXPECT_EQ(notices::failureText(readOnly), "Kann /w/A.java nicht schreiben: die Datei ist schreibgeschützt");
    EXPECT_EQ(notices::failureText(full), "Kann /w/A.java nicht schreiben: kein Platz mehr auf dem Datenträger");
    EXPECT_EQ(notices::failureText(odd), "Kann /w/A.java nicht schreiben: Systemfehler 4242 (Unknown error 4242)");
    EXPECT_EQ(notices::failureText(unread), "/w/A.java: Kann Datei nicht öffnen.");
    // The setting is now 3 but the texts are still German, so wording chosen by
    // notices::language() would fail here.
    setLanguage(3);
    notices::update();
    EXPECT_EQ(notices::failureText(readOnly), "Kann /w/A.java nicht schreiben: die Datei ist schreibgeschützt");

    setLanguage(2);
    notices::update();
    EXPECT_EQ(notices::failureText(readOnly), "cannot write /w/A.java: the file is read-only");
    // Even in English this error does not keep its own "Cannot open file"; it gets the catalogue's
    // message after the path.
    EXPECT_EQ(notices::failureText(unread), "/w/A.java: Unable to open file.");
    // Built from a message alone, with no path or error number to word anew, so the message comes
    // back as it is.
    EXPECT_EQ(notices::failureText(FileError("Unable to write to /w/TELMAROX.INI")), "Unable to write to /w/TELMAROX.INI");
    // A German message under English texts shows that other exceptions are not translated.
    EXPECT_EQ(notices::failureText(std::runtime_error("Abbruch")), "Abbruch");
}
