#pragma once
// A form description and a small object catalogue in a scratch program tree, with the settings
// object pointing at the catalogue, for the tests of the store and what works on it.
#include "designer/store/ObjectStore.h"
#include "editor/settings/TVars.h"
#include "platform/testing/ScratchDir.h"

#include <memory>
#include <string>

namespace design_testing {

// Button and List with defaults and events, the form's own class, and the fixed catalogue's
// event classes and event renames.
inline const char* const kCatalogue = R"([Button]
Label=Button
Width=75
Visible=true
[Button.Properties]
Name=Name
Left=int
Width=int
Label=java.lang.String
Visible=boolean
Background=java.awt.Color
Font=java.awt.Font
Alignment=Alignment
Style=Fontstyle
Items=Items
[Button.Eventlist]
actionPerformed=Action
mouseClicked=Mouse
mousePressed=Mouse
Action=
[Button.Methods]
setLabel=
[Visualmain.Properties]
Name=Name
Width=int
[Visualmain]
Width=400
[Bean.Class]
1=\BeanName\ \Name\;
[Events]
actionPerformed=ActionEvent
[EventNameChanges]
ACTION_EVENT=Action
)";

class StoreFixture {
public:
    StoreFixture()
    {
        tree_.write("DATA/OBJECTS.vis", kCatalogue);
        savedVars_ = Vars;
        vars_ = std::make_unique<TVars>();
        vars_->Project.Catalogue = "DATA/OBJECTS.vis";
        Vars = vars_.get();
    }
    ~StoreFixture() { Vars = savedVars_; }

    ObjectStore store() const { return ObjectStore(tree_.file("Temp.qnp"), tree_.path()); }
    // Replaces the form description.
    void describe(const std::string& text) const { tree_.write("Temp.qnp", text); }
    std::string description() const { return tree_.read("Temp.qnp"); }
    std::string programDirectory() const { return tree_.path(); }
    const testing_support::ScratchDir& tree() const { return tree_; }

private:
    testing_support::ScratchDir tree_;
    std::unique_ptr<TVars> vars_;
    TVars* savedVars_ = nullptr;
};

} // namespace design_testing
