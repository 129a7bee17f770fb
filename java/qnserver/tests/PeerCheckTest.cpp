// The debugger server's peer check on lines of the kernel's socket tables (IPv4 and IPv6 forms,
// addresses and ports in hex), and what it finds for the far end of a connection, through
// a small probe on a real Java virtual machine.
#include "platform/Process.h"
#include "platform/testing/ScratchDir.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kHeading =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode";

// A table line: slot, local and remote end, state, uid, inode (the other fields as the kernel
// writes them).
std::string tableLine(const std::string& local, const std::string& remote, const std::string& state, const std::string& uid,
                      const std::string& inode = "4711")
{
    return "   0: " + local + " " + remote + " " + state + " 00000000:00000000 00:00000000 00000000 " + uid +
           "        0 " + inode + " 1 0000000049bfa579 100 0 0 10 0";
}

// The probe's output for its arguments and input, one entry a line; options go to its interpreter.
std::vector<std::string> probe(const testing_support::ScratchDir& scratch, const std::vector<std::string>& arguments,
                               const std::string& input = "", const std::vector<std::string>& options = {})
{
    platform::ProcessStart how;
    how.program = JAVA_PROGRAM;
    how.arguments = options;
    how.arguments.insert(how.arguments.end(),
                         {"-classpath",
                          std::string(std::getenv("MERIDOLE_PROGRAM_DIR")) + "/lib:" + std::getenv("MERIDOLE_QNSERVER_PROBES"),
                          "PeerTableProbe"});
    how.arguments.insert(how.arguments.end(), arguments.begin(), arguments.end());
    how.standardInput = scratch.write("input.txt", input);
    how.standardOutput = scratch.file("output.txt");
    how.standardError = scratch.file("errors.txt");
    platform::Process java = platform::Process::start(how);
    EXPECT_EQ(java.wait(), 0) << scratch.read("errors.txt");
    std::vector<std::string> lines;
    std::istringstream output(scratch.read("output.txt"));
    for (std::string line; std::getline(output, line);)
        lines.push_back(line);
    return lines;
}

const std::string kMapped = "0000000000000000FFFF00000100007F"; // ::ffff:127.0.0.1

} // namespace

TEST(PeerCheck, ReadsTheSocketsOfTableLines)
{
    const struct {
        std::string line;
        std::string socket;
    } cases[] = {
        {kHeading, "-"},
        {"", "-"},
        {tableLine("0100007F:8469", "00000000:0000", "0A", "0"), "127.0.0.1/33897 0.0.0.0/0 10 0 4711"},
        {tableLine("0100007F:9C40", "0100007F:8469", "01", "1000"), "127.0.0.1/40000 127.0.0.1/33897 1 1000 4711"},
        {tableLine("00000000000000000000000001000000:1F90", "00000000000000000000000000000000:0000", "0A", "0"),
         "0:0:0:0:0:0:0:1/8080 0:0:0:0:0:0:0:0/0 10 0 4711"},
        {tableLine(kMapped + ":9C40", kMapped + ":8469", "01", "65534"), "127.0.0.1/40000 127.0.0.1/33897 1 65534 4711"},
        {tableLine("0100007F:8469", "00000000:0000", "0A", "0", "x"), "-"},
        {tableLine("0100007G:8469", "00000000:0000", "0A", "0"), "-"},
        {tableLine("0100007F:846", "00000000:0000", "0A", "0"), "-"},
        {tableLine("100007F:8469", "00000000:0000", "0A", "0"), "-"},
        {tableLine("0100007F:8469", "00000000:0000", "A", "0"), "-"},
        {tableLine("0100007F:8469", "00000000:0000", "0A", "-1"), "-"},
        {tableLine("0100007F:8469", "00000000:0000", "0A", "99999999999"), "-"},
        {"   0: 0100007F:8469 00000000:0000 0A", "-"},
        {"0100007F:8469 00000000:0000 0A 00000000:00000000 00:00000000 00000000 0 0 1", "-"},
    };
    std::string input;
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        input += c.line + "\n";
        expected.push_back(c.socket);
    }
    testing_support::ScratchDir scratch;
    const std::vector<std::string> read = probe(scratch, {}, input);
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i], expected[i]) << cases[i].line;
}

// The far end of a connection to port 33897 is the socket whose local end is the connection's
// remote one. Only an established socket of the program (its inode among the program's sockets),
// owned by the server's user, is the program's; a closed socket (listed with uid 0 once its owner
// has let it go), another user's or another program's is foreign; a far end no table lists may
// be listed a moment later.
TEST(PeerCheck, JudgesAConnectionsFarEnd)
{
    testing_support::ScratchDir scratch;
    const std::string tcp = scratch.write(
        "tcp", kHeading + "\n" + tableLine("0100007F:8469", "00000000:0000", "0A", "0", "100") + "\n" +
                   tableLine("0100007F:8469", "0100007F:9C40", "01", "0", "101") + "\n" +
                   tableLine("0100007F:9C40", "0100007F:8469", "01", "1000", "500") + "\n" +
                   tableLine("0100007F:9C41", "0100007F:8469", "06", "0", "0") + "\n" +
                   tableLine("0100007F:9C45", "0100007F:8469", "05", "0", "0") + "\n" +
                   tableLine("0100007F:9C42", "0100007F:1F90", "01", "1000", "501") + "\n" +
                   tableLine("0100007F:9C44", "0100007F:8469", "01", "1000", "502") + "\n" +
                   tableLine("0100007F:9C46", "0100007F:8469", "01", "65534", "503") + "\n" +
                   tableLine("0100007F:9C47", "0100007F:8469", "01", "1000", "504") + "\n");
    const std::string tcp6 = scratch.write(
        "tcp6", kHeading + "\n" + tableLine(kMapped + ":9C43", kMapped + ":8469", "01", "1000", "505") + "\n" +
                    tableLine(kMapped + ":9C44", kMapped + ":8469", "01", "5", "506") + "\n");
    const std::string missing = scratch.file("no such table");
    const struct {
        const char* what;
        int peerPort;
        int ownUid;
        std::string verdict;
    } cases[] = {
        {"the program's socket", 40000, 1000, "Program: the program"},
        {"the program's socket through an IPv4-mapped address", 40003, 1000, "Program: the program"},
        {"a socket closed by a user (TIME_WAIT)", 40001, 0, "Foreign: a closed socket (state 06)"},
        {"a socket closed by a user (FIN_WAIT2), the server run as root", 40005, 0, "Foreign: a closed socket (state 05)"},
        {"another user's socket", 40006, 1000, "Foreign: user 65534"},
        {"another program of the server's user", 40007, 1000, "Foreign: another program of user 1000"},
        {"the server's user unknown", 40000, -1, "Foreign: user 1000"},
        {"tables that disagree", 40004, 1000, "Foreign: sockets the tables disagree on"},
        {"a far end connected elsewhere", 40002, 1000, "NotListed: a socket no table lists"},
        {"no socket at all", 40008, 1000, "NotListed: a socket no table lists"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(probe(scratch, {"judge", "127.0.0.1/" + std::to_string(c.peerPort), "127.0.0.1/33897",
                                  std::to_string(c.ownUid), "500,505,101", tcp, missing, tcp6}),
                  std::vector<std::string>{c.verdict});
    }
}

// Of tables with thousands of other sockets, only the lines that name the peer's port (as either
// end) are parsed; the benchmark's switch parses every line, to show what that saves.
TEST(PeerCheck, ParsesOnlyTheLinesOfThePeersPort)
{
    std::string tcp = kHeading + "\n", tcp6 = kHeading + "\n";
    int lines = 0;
    for (int i = 0; i < 2000; ++i, lines += 2) {
        char local[16], remote[16];
        // Ports 0x1000 on; the peer's port digits only inside an address.
        std::snprintf(local, sizeof local, "0100007F:%04X", 0x1000 + i);
        std::snprintf(remote, sizeof remote, "0100007F:%04X", 0x5000 + i);
        tcp += tableLine(local, remote, "01", "65534", std::to_string(9000 + i)) + "\n";
        tcp6 += tableLine("0000000000000000FFFF00000100007F:" + std::string(local + 9),
                          "00000000000000000000000000009C40:" + std::string(remote + 9), "01", "65534") + "\n";
    }
    // The program's far end, the listening port's side of it, and another address's port 40000.
    tcp += tableLine("0100007F:9C40", "0100007F:8469", "01", "1000", "500") + "\n";
    tcp6 += tableLine(kMapped + ":8469", kMapped + ":9C40", "01", "1000", "501") + "\n";
    tcp6 += tableLine("0000000000000000FFFF00000200007F:9C40", kMapped + ":8469", "01", "65534", "502") + "\n";
    lines += 3;
    testing_support::ScratchDir scratch;
    const std::vector<std::string> arguments = {"count", "127.0.0.1/40000", "127.0.0.1/33897", scratch.write("tcp", tcp),
                                                scratch.write("tcp6", tcp6)};
    const struct {
        const char* what;
        std::vector<std::string> options;
        int parsed;
    } cases[] = {
        {"the port's lines", {}, 3},
        {"every line, for the benchmark", {"-Dmeridole.qnserver.parseEveryTableLine=true"}, lines + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(probe(scratch, arguments, "", c.options), std::vector<std::string>{std::to_string(c.parsed)});
    }
}
