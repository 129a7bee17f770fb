#pragma once
// The web browser and what it is started with, apart from the widgets: the browser program of the
// settings with an argument vector (never a shell, never cut), the three web links, and the page
// a browser that needs an address opens when it is started alone.
#include <functional>
#include <string>
#include <vector>

namespace workbench {

// Starts a program with its arguments, without waiting for it.
using StartProgram = std::function<void(const std::string& program, const std::vector<std::string>& arguments)>;

namespace WebLinks {

constexpr int kLinkCount = 3;
constexpr const char* kKitMakersSite = "https://openjdk.org/";
constexpr const char* kAboutPage = "HELP/about.html";

// The address of a link: 1 the system's home page and 2 its "purchase" page, both our own about
// page in the program's help (there is no maker's site to go to); 3 the Java kit's home.
std::string Address(int link, const std::string& programDirectory);

// The arguments of the browser started alone: none, except for xdg-open, which opens nothing
// without an address and so gets the contents page of the program's help.
std::vector<std::string> AloneArguments(const std::string& browser, const std::string& programDirectory);

// Starts the browser program the settings name (findBrowserProgram) with the arguments;
// otherwise shows the browser-not-found box.
void StartBrowser(const StartProgram& start, const std::vector<std::string>& arguments);

// Starts a program and leaves it to run (its end is reaped); a program that cannot be started
// shows the browser-not-found box.
void StartDetached(const std::string& program, const std::vector<std::string>& arguments);

} // namespace WebLinks

} // namespace workbench
