#pragma once
// The user palette pages as the customise dialog edits them, apart from the widgets: the pages
// in order, each with its former name (so a renamed page keeps its beans' directories) and its
// beans with the directories they were added from. Storing writes the pages and their beans and
// erases the sections of pages that are gone; a layout the store cannot take is refused whole.
#include <optional>
#include <string>
#include <vector>

namespace workbench {

struct PaletteBean {
    std::string className;
    std::string directory;

    bool operator==(const PaletteBean&) const = default;
};

struct PalettePage {
    std::string name;
    std::string formerName; // the name in the settings; empty for a page added in the dialog
    std::vector<PaletteBean> beans;

    bool operator==(const PalettePage&) const = default;
};

using PaletteLayout = std::vector<PalettePage>;

namespace PaletteLayouts {

// The pages of the settings (the default page is made when there is none).
PaletteLayout Load();

// Why the layout cannot be stored, in the language (1 German, else English): an empty page or
// class name, a name the settings cannot hold, or two pages (two beans of a page) whose names
// are equal without regard to case. Nothing when it can be stored.
std::optional<std::string> Problem(const PaletteLayout& layout, int language);

// Stores a layout without a problem; formerPages are the pages of the settings when the layout
// was loaded. A page or a page's beans that did not change are not written again.
void Store(const PaletteLayout& layout, const std::vector<std::string>& formerPages);

} // namespace PaletteLayouts

} // namespace workbench
