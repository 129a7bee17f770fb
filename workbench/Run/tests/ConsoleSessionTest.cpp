// A console session with a small sh program: a character split across two writes arrives
// whole, error output comes in the order written, a sent line reaches standard input, the last
// output is read before the end is told, and nothing more can be sent once the program ended.
#include "workbench/Core/tests/ProcessEventsUntil.h"
#include "workbench/Run/ConsoleSession.h"

#include "platform/testing/TestApplication.h"

#include <gtest/gtest.h>

using workbench::testing::processEventsUntil;

TEST(ConsoleSession, TextInTextOutAndTheEnd)
{
    testing_support::application();
    workbench::ProcessWatch watch;
    run::ConsoleSession session(watch);
    std::vector<int> ended;
    QObject::connect(&session, &run::ConsoleSession::Ended, [&](int code) { ended.push_back(code); });
    platform::ProcessStart how;
    how.program = "/bin/sh";
    how.arguments = {"-c", "printf 'Gr\\303'; sleep 0.2; printf '\\274\\303\\237e\\n'; echo oops >&2; read line; "
                           "echo \"got $line\"; echo last; exit 3"};
    session.Start(how);
    EXPECT_TRUE(session.Running());
    ASSERT_TRUE(processEventsUntil([&] { return session.Text().contains("oops"); }));
    EXPECT_EQ(session.Text(), QStringLiteral("Grüße\noops\n"));
    EXPECT_TRUE(session.SendLine(QStringLiteral("Äpfel und Birnen")));
    ASSERT_TRUE(processEventsUntil([&] { return !ended.empty(); }));
    EXPECT_EQ(session.Text(), QStringLiteral("Grüße\noops\ngot Äpfel und Birnen\nlast\n"));
    EXPECT_EQ(ended, std::vector<int>{3});
    EXPECT_EQ(session.ExitCode(), 3);
    EXPECT_FALSE(session.SendLine(QStringLiteral("too late")));

    // Terminated while it runs: its group ends, and the end is told once.
    run::ConsoleSession endless(watch);
    std::vector<int> endlessEnded;
    QObject::connect(&endless, &run::ConsoleSession::Ended, [&](int code) { endlessEnded.push_back(code); });
    how.arguments = {"-c", "sleep 100 & wait"};
    endless.Start(how);
    endless.Terminate();
    EXPECT_FALSE(endless.Running());
    EXPECT_EQ(endlessEnded, std::vector<int>{128 + 9});
    EXPECT_EQ(watch.running(), 0);
}
