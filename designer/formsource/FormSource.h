#pragma once
// The routines that keep a visual form's Java source in step with its form description. The
// source carries landmarks (the class header, a handful of method headers and the marker
// comment); the code of a design object goes in after them, part by part, and comes out again
// before the object changes, by regenerating its lines from the values stored so far. Listener
// inner classes, event-handler methods and jumps to them serve the object inspector.
//
// Every edit goes through the editor control's line operations, so marks below follow their
// text and the text counts as modified and not compiled; an object's code removed and made again
// to the same text leaves the page as it was, and code made anew that the source holds already
// (a form opened again) is left as it stands. Nothing is written to disk here.
// Landmarks are found with the shared scanner from the top of the text; a missing page or
// landmark makes the operation, or its part, do nothing.
#include "editor/helpers/SharedLines.h"
#include "designer/controller/FormLinks.h"
#include "designer/formsource/FormPages.h"
#include "designer/store/ObjectStore.h"
#include "designer/templates/TCompileLines.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TxEditor;

class FormSource : public FormCode {
public:
    static constexpr const char* Marker = "//Please do not alter this remark! [QNV5.0tds]";
    static constexpr const char* ListenersLandmark = "private void initListeners";
    static constexpr const char* PaintLandmark = "public void paint";

    struct Part {
        const char* Name;
        const char* Landmark; // the Typedef part goes after the marker comment itself
    };
    // The code parts of an object in the order of insertion.
    static const std::array<Part, 12>& Parts();

    // pages: where the form's source page is found; store and compileLines (null: the
    // program's interpreter) make the code.
    explicit FormSource(FormPages& pages, std::function<ObjectStore()> store = &ObjectStore::ForWorkbench,
                        TCompileLines* compileLines = nullptr);

    // FormCode
    void InsertObjectCode(const std::string& form, const std::string& cls, const std::string& name) override;
    // The code made with the template of the version converted from; version itself is not used.
    void RemoveObjectCode(const std::string& form, int version, const std::string& cls,
                          const std::string& name) override;
    // Leaves a source that holds every line of the object's code exactly once (below the class
    // header) as it is, with its flags; any other has the code removed and inserted again.
    void RenewObjectCode(const std::string& form, int version, const std::string& cls,
                         const std::string& name) override;
    // A source that holds every line of the object's code once has each line rewritten in its
    // place from the changed values, as long as every part keeps its number of lines: a form
    // resized, then given its old size back, reads as it did. Any other source has the code
    // removed before the change and inserted after it.
    void ChangeObjectCode(const std::string& form, int version, const std::string& cls, const std::string& name,
                          const std::function<void()>& change) override;
    // The form's own code, made under the old name from the values now stored under the new one,
    // is made under the new name where it stands, as changed values are; a source that does not
    // hold it once has the old name's lines removed and the new ones inserted.
    void RenameFormCode(const std::string& oldForm, const std::string& newForm, int version) override;

    // The listener inner class <name><kind>Listener (implementing java.awt.event.<kind>Listener)
    // as the form class's last member and its registration as the first line of initListeners,
    // unless a class of that name is in the text already. No registration without the class.
    void AddListener(const std::string& form, const std::string& cls, const std::string& name, const std::string& kind);
    // An empty handler method above "public void paint", unless one of that visibility, type and
    // name is in the text; only for a method name that is a Java identifier.
    void AddMethod(const std::string& form, const std::string& method, const std::string& visibility,
                   const std::string& type, const std::string& parameters);
    // The view's top line and the caret go to the line of <visibility> <type> <method>.
    void GotoMethod(const std::string& form, const std::string& method, const std::string& visibility,
                    const std::string& type);

    // The line after the first "{" that follows the landmark text; -1 without either.
    static int32_t FindBlock(const TxEditor& page, std::string_view text);
    // The line after the marker comment; -1 without it.
    static int32_t MarkerLine(const TxEditor& page);
    // The first line that holds <text> not followed by a further character of a name; -1 when
    // none does.
    static int32_t FindWhole(const TxEditor& page, std::string_view text);

private:
    TCompileLines& compileLines() const;
    // The object's code, part by part (parts without their landmark left empty), from the
    // values stored now; under other names when madeAs gives them.
    std::vector<std::vector<std::string>> MadeCode(TxEditor& page, const std::string& form, const std::string& cls,
                                                   const std::string& name,
                                                   const TCompileLines::CodeNames* madeAs = nullptr);
    // The lines of the page that hold the object's code, part by part and in the order the lines
    // are made (-1 for a blank line, which has no place); false unless each other line of the
    // code stands once below the class header and no other line there holds one of them.
    bool CodePlaces(TxEditor& page, const std::string& form, const std::string& cls, const std::string& name,
                    std::vector<std::vector<int32_t>>& places, const TCompileLines::CodeNames* madeAs = nullptr);
    // Deletes every line below the class header that holds a line of the object's code.
    void RemoveCode(TxEditor& page, const std::string& form, const std::string& cls, const std::string& name,
                    const TCompileLines::CodeNames* madeAs);
    // The code made from the values stored now goes to the places of the code the page held: line
    // by line while each part keeps its number of lines, else the old lines go and the new ones
    // come after their anchors.
    void RewriteCode(TxEditor& page, const std::vector<std::vector<int32_t>>& places, const std::string& form,
                     const std::string& cls, const std::string& name);
    bool HoldsObjectCode(const std::string& form, const std::string& cls, const std::string& name);
    // Before an edit of the code: the page as it stands becomes the one the flags compare with,
    // unless the page is modified and holds what the last edit left.
    void TakeReference(TxEditor& page);
    // After an edit: the flags of the page compared with when the text is what it was then, else
    // modified and not compiled.
    void MarkChanged(TxEditor& page);

    // The page as it stood before the edits of the code that followed one another on it.
    struct Reference {
        TxEditor* Page = nullptr;
        SharedLines Lines;
        bool Modified = false;
        bool Compiled = false;
    };
    Reference reference_;
    // The text the last edit of the code left on the reference's page.
    SharedLines left_;

    FormPages& pages_;
    std::function<ObjectStore()> store_;
    TCompileLines* compileLines_;
};
