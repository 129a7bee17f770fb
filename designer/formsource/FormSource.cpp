/*
 * Keeps a form's Java source in step with its stored design values: finds the form's page, locates
 * landmarks in its text and inserts, removes or rewrites an object's generated lines there. The
 * lines are made from the values stored at that moment, so the old code has to be located or
 * removed before a value changes. CodePlaces chooses between the two ways of an update:
 * RewriteCode line by line in place, or removal followed by insertion. TakeReference and
 * MarkChanged share reference_ and left_ across calls, so a run of edits that ends at its starting
 * text gets the starting flags back. Listener classes and handler methods are inserted without
 * that bookkeeping.
 */
#include "designer/formsource/FormSource.h"

#include "designer/formsource/GeneratedLines.h"
#include "designer/store/JavaNames.h"
#include "designer/templates/TCompileLines.h"
#include "editor/control/TxEditor.h"
#include "editor/helpers/TScanner.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

namespace {

// Scans from (line, column) for the text not followed by a further character of a name; line
// is -1 when the text stands nowhere whole.
void scanWhole(const TxEditor& page, std::u32string_view text, int32_t& line, int32_t& column)
{
    TScanner& scanner = Scanner();
    // The scanner is shared, so texts listed by an earlier search have to go before this one is
    // added.
    scanner.ResetList();
    scanner.AddToList(text);
    // Only a text that ends in a name character can run on into a longer name; "public class "
    // ends in a blank and is taken whatever follows.
    const bool bounded = !text.empty() && formsource::IsNameCharacter(text.back());
    for (;;) {
        scanner.Scan(page.Lines, column, line);
        if (line < 0)
            return;
        const std::u32string& found = page.Lines[static_cast<size_t>(line)];
        // column is read as the last character of the match, which makes next the character after
        // it.
        const auto next = static_cast<size_t>(column) + 1;
        if (!bounded || next >= found.size() || !formsource::IsNameCharacter(found[next]))
            return;
        // The search resumes behind the rejected match, or it would find the same one again.
        // Looking for "public void init" thus passes over "public void initListeners" and goes on
        // to a later line.
        column = static_cast<int32_t>(next);
    }
}

// Inserts lines at a place of the text, kept within it.
class LineWriter {
public:
    explicit LineWriter(TxEditor& page) : page_(page) { page_.BeginUpdate(); }
    // Runs when the writer's scope ends, on every way out of it, so each BeginUpdate gets its
    // EndUpdate and the page is painted once for the whole batch.
    ~LineWriter()
    {
        page_.EndUpdate();
        page_.RepaintLine = -1;
        page_.ClearRows = true;
        page_.Paint();
    }
    void Insert(int32_t at, const std::u32string& text)
    {
        // An index equal to LineCount() appends. That happens when the marker comment is the last
        // line and MarkerLine gives the line after it.
        page_.InsertLine(std::clamp(at, 0, page_.LineCount()), text);
    }

private:
    TxEditor& page_;
};

// Listener interfaces and their events are named in full, as all generated code is: it compiles
// whatever import lines the source has.
constexpr const char* kListenerPackage = "java.awt.event.";

std::u32string blanks(int32_t count)
{
    // A negative count has to become 0 first: cast to size_t it would ask for a gigantic string.
    return std::u32string(static_cast<size_t>(std::max(count, 0)), U' ');
}

std::u32string utf32(const std::string& text)
{
    return platform::toUtf32(text);
}

// Where a part of an object's code goes in: after the marker comment for the Typedef part,
// after the "{" that follows its landmark for the others; -1 without them.
int32_t anchorOf(const TxEditor& page, const FormSource::Part& part)
{
    return part.Name == std::string_view("Typedef") ? FormSource::MarkerLine(page) : FormSource::FindBlock(page, part.Landmark);
}

} // namespace

const std::array<FormSource::Part, 12>& FormSource::Parts()
{
    // The order counts beyond insertion: an entry's index here is also the part's index in what
    // MadeCode returns and in the places CodePlaces fills.
    static const std::array<Part, 12> parts = {{
        {"Typedef", Marker},
        {"Class", "public class "},
        {"Init", "public void init"},
        {"Start", "public void start"},
        {"Paint", "public void paint"},
        {"Events", "public boolean handleEvent"},
        {"ProcessEvents", "public void processEvent"},
        {"ComponentEvents", "public void processComponentEvent"},
        {"FocusEvents", "public void processFocusEvent"},
        {"KeyEvents", "public void processKeyEvent"},
        {"MouseEvents", "public void processMouseEvent"},
        {"MouseMotionEvents", "public void processMouseMotionEvent"},
    }};
    return parts;
}

// pages is kept as a reference and compileLines as a bare pointer; neither is owned, so both must
// outlive this object.
FormSource::FormSource(FormPages& pages, std::function<ObjectStore()> store, TCompileLines* compileLines)
    : pages_(pages), store_(std::move(store)), compileLines_(compileLines)
{
}

TCompileLines& FormSource::compileLines() const
{
    return compileLines_ ? *compileLines_ : CompileLines();
}

int32_t FormSource::FindWhole(const TxEditor& page, std::string_view text)
{
    int32_t line = 0;
    int32_t column = 0;
    scanWhole(page, platform::toUtf32(text), line, column);
    return line;
}

int32_t FormSource::FindBlock(const TxEditor& page, std::string_view text)
{
    int32_t line = 0;
    int32_t column = 0;
    scanWhole(page, platform::toUtf32(text), line, column);
    if (line < 0)
        return -1;
    TScanner& scanner = Scanner();
    scanner.ResetList();
    scanner.AddToList(std::u32string_view(U"{"));
    scanner.Scan(page.Lines, column, line);
    return line < 0 ? -1 : line + 1;
}

int32_t FormSource::MarkerLine(const TxEditor& page)
{
    const int32_t line = FindWhole(page, Marker);
    return line < 0 ? -1 : line + 1;
}

// ---- an object's code

void FormSource::InsertObjectCode(const std::string& form, const std::string& cls, const std::string& name)
{
    TxEditor* page = pages_.FormPage(form);
    if (!page)
        return;
    // After RemoveCode on the same page this keeps the reference taken before the removal, so
    // removal and insertion count as one edit.
    TakeReference(*page);
    {
        LineWriter writer(*page);
        for (const Part& part : Parts()) {
            // Looked up anew for each part, because the lines inserted for the parts before may
            // have moved the landmarks.
            const int32_t anchor = anchorOf(*page, part);
            if (anchor < 0)
                continue;
            int32_t offset = anchor;
            const std::vector<std::string> lines =
                compileLines().Generate(false, form, cls, name, part.Name, offset, &page->Lines, page->Encoding());
            const int32_t at = anchor + offset;
            const std::u32string indent = blanks(page->LeadingBlanks(at - 1));
            for (size_t i = 0; i < lines.size(); ++i)
                writer.Insert(at + static_cast<int32_t>(i), indent + utf32(lines[i]));
        }
    }
    // Comes after the writer's scope, once the last line is in, since the finished text decides
    // the flags.
    MarkChanged(*page);
    page->RefreshCaret();
}

void FormSource::TakeReference(TxEditor& page)
{
    // The old reference stays only while nothing else touched the page. Text typed since the last
    // edit differs from left_, and a page no longer marked modified has a new starting point; both
    // cases take a new reference.
    if (reference_.Page == &page && page.Modified && page.Lines == left_)
        return;
    reference_ = {&page, page.Lines, page.Modified, page.Compiled};
}

// Example: an unmodified, compiled page has an object's code removed and then inserted again to
// the same text. The text equals the reference, so the page is unmodified and compiled once more.
void FormSource::MarkChanged(TxEditor& page)
{
    const bool unchanged = reference_.Page == &page && reference_.Lines == page.Lines;
    page.Modified = unchanged ? reference_.Modified : true;
    page.Compiled = unchanged ? reference_.Compiled : false;
    // left_ belongs to the reference's page; the next TakeReference compares with it to tell
    // whether this run of edits goes on.
    if (reference_.Page == &page)
        left_ = page.Lines;
}

void FormSource::RemoveObjectCode(const std::string& form, int, const std::string& cls, const std::string& name)
{
    if (TxEditor* page = pages_.FormPage(form))
        RemoveCode(*page, form, cls, name, nullptr);
}

// Works by text, not by position: the lines of all parts are collected first, then each line from
// the class body down that holds one of them goes, whichever landmark it stands under. The stored
// values must still be those the code was made from, and madeAs supplies the old names after a
// rename.
void FormSource::RemoveCode(TxEditor& page, const std::string& form, const std::string& cls, const std::string& name,
                            const TCompileLines::CodeNames* madeAs)
{
    TakeReference(page);
    const int32_t body = FindBlock(page, "public class ");
    if (body >= 0) {
        formsource::GeneratedLines generated;
        // The Typedef part last: its lines stand below the class.
        for (const char* part : {"Class", "Init", "Start", "Paint", "Events", "ProcessEvents", "ComponentEvents",
                                 "FocusEvents", "KeyEvents", "MouseEvents", "MouseMotionEvents", "Typedef"}) {
            int32_t offset = -1;
            for (const std::string& line :
                 compileLines().Generate(true, form, cls, name, part, offset, nullptr, page.Encoding(), madeAs))
                generated.Add(line);
        }
        if (!generated.Empty()) {
            page.BeginUpdate();
            // After a deletion the next line has moved up to the same index, so line advances only
            // past lines that stay.
            for (int32_t line = body; line < page.LineCount();) {
                if (generated.HeldBy(page.Lines[static_cast<size_t>(line)]))
                    page.DeleteLine(line);
                else
                    ++line;
            }
            page.EndUpdate();
            page.RepaintLine = -1;
            page.ClearRows = true;
            page.Paint();
        }
    }
    // Set without comparing texts: TakeReference keeps its reference only for a modified page, and
    // the insertion that may follow relies on that.
    page.Modified = true;
    page.Compiled = false;
    left_ = page.Lines;
    page.RefreshCaret();
}

void FormSource::RenewObjectCode(const std::string& form, int version, const std::string& cls, const std::string& name)
{
    // Made again, the code would go in directly after its anchors, above the code of objects
    // placed after this one: the text would change although nothing in it is new.
    if (HoldsObjectCode(form, cls, name))
        return;
    RemoveObjectCode(form, version, cls, name);
    InsertObjectCode(form, cls, name);
}

// Gives what InsertObjectCode would put in, without touching the page. A part whose anchor is
// missing stays as an empty entry, so the indexes still match Parts().
std::vector<std::vector<std::string>> FormSource::MadeCode(TxEditor& page, const std::string& form,
                                                         const std::string& cls, const std::string& name,
                                                         const TCompileLines::CodeNames* madeAs)
{
    std::vector<std::vector<std::string>> code;
    for (const Part& part : Parts()) {
        int32_t offset = -1;
        code.push_back(anchorOf(page, part) < 0 ? std::vector<std::string>()
                                                : compileLines().Generate(false, form, cls, name, part.Name, offset,
                                                                          nullptr, page.Encoding(), madeAs));
    }
    return code;
}

// Pairs page lines with code lines by their normalised text and must run while the store still
// holds the values the code was made from. places is of use only when the result is true; after
// false it may be partly filled.
bool FormSource::CodePlaces(TxEditor& page, const std::string& form, const std::string& cls, const std::string& name,
                            std::vector<std::vector<int32_t>>& places, const TCompileLines::CodeNames* madeAs)
{
    const int32_t body = FindBlock(page, "public class ");
    if (body < 0)
        return false;
    const std::vector<std::vector<std::string>> code = MadeCode(page, form, cls, name, madeAs);
    formsource::GeneratedLines generated;
    // Each line of the code (normalised) with the places in the code it fills, in order.
    std::map<std::u32string, std::vector<std::pair<size_t, size_t>>> wanted;
    places.assign(code.size(), {});
    for (size_t part = 0; part < code.size(); ++part) {
        // -1 stays for blank lines, and RewriteCode reads it as "no place".
        places[part].assign(code[part].size(), -1);
        for (size_t i = 0; i < code[part].size(); ++i) {
            generated.Add(code[part][i]);
            std::u32string normal = formsource::NormalisedLine(utf32(code[part][i]));
            // A blank line stands for nothing in the source: it has no place, the other lines do.
            if (normal.empty())
                continue;
            wanted[normal].emplace_back(part, i);
        }
    }
    // Slots are taken from the back, so reversing them hands out the first one first. If the code
    // has "}" at slots A and then B, the upper "}" on the page gets A and the lower one B.
    for (auto& [line, slots] : wanted)
        std::reverse(slots.begin(), slots.end());
    for (int32_t line = body; line < page.LineCount(); ++line) {
        const std::u32string& text = page.Lines[static_cast<size_t>(line)];
        if (!generated.HeldBy(text))
            continue;
        // A line that holds the code within more text, or a line too many, would be removed.
        const auto found = wanted.find(formsource::NormalisedLine(text));
        if (found == wanted.end() || found->second.empty())
            return false;
        const auto [part, i] = found->second.back();
        found->second.pop_back();
        places[part][i] = line;
    }
    // A slot left over means that a line of the code is missing from the page, so the code cannot
    // be rewritten in place.
    return std::all_of(wanted.begin(), wanted.end(), [](const auto& entry) { return entry.second.empty(); });
}

bool FormSource::HoldsObjectCode(const std::string& form, const std::string& cls, const std::string& name)
{
    TxEditor* page = pages_.FormPage(form);
    std::vector<std::vector<int32_t>> places;
    return page && CodePlaces(*page, form, cls, name, places);
}

// CodePlaces runs before change(), as it recognises the code by the values stored until then. The
// places are line numbers, so change() must not insert or delete lines of this page.
void FormSource::ChangeObjectCode(const std::string& form, int version, const std::string& cls,
                                  const std::string& name, const std::function<void()>& change)
{
    TxEditor* page = pages_.FormPage(form);
    std::vector<std::vector<int32_t>> places;
    if (!page || !CodePlaces(*page, form, cls, name, places)) {
        FormCode::ChangeObjectCode(form, version, cls, name, change);
        return;
    }
    TakeReference(*page);
    change();
    RewriteCode(*page, places, form, cls, name);
}

// Expects the page to be found under the new name already. For a form the object's name is the
// form's name, so both names in oldNames are the old one.
void FormSource::RenameFormCode(const std::string& oldForm, const std::string& newForm, int)
{
    TxEditor* page = pages_.FormPage(newForm);
    if (!page)
        return;
    // The values are stored under the new name by now; the code made of them under the old
    // name is the code the source holds.
    const TCompileLines::CodeNames oldNames{oldForm, oldForm};
    std::vector<std::vector<int32_t>> places;
    if (!CodePlaces(*page, newForm, ObjectStore::FormClass, newForm, places, &oldNames)) {
        RemoveCode(*page, newForm, ObjectStore::FormClass, newForm, &oldNames);
        InsertObjectCode(newForm, ObjectStore::FormClass, newForm);
        return;
    }
    TakeReference(*page);
    RewriteCode(*page, places, newForm, ObjectStore::FormClass, newForm);
}

// Needs places from a CodePlaces call that returned true, with the page's text unchanged since;
// the new code comes from the values stored now.
void FormSource::RewriteCode(TxEditor& page, const std::vector<std::vector<int32_t>>& places, const std::string& form,
                             const std::string& cls, const std::string& name)
{
    const std::vector<std::vector<std::string>> code = MadeCode(page, form, cls, name);
    // Each line made has a place to go to: the old line's, or none for a blank line.
    bool sameShape = std::equal(code.begin(), code.end(), places.begin(), places.end(),
                                [](const auto& lines, const auto& at) { return lines.size() == at.size(); });
    // Equal counts are not enough: a line that was blank before has no place, so it must still be
    // blank now.
    for (size_t part = 0; sameShape && part < code.size(); ++part)
        for (size_t i = 0; sameShape && i < code[part].size(); ++i)
            sameShape = places[part][i] >= 0 || formsource::NormalisedLine(utf32(code[part][i])).empty();
    if (!sameShape) {
        // The old lines go by their places (the store holds the new values now), the new ones
        // after their anchors.
        std::vector<int32_t> old;
        for (const std::vector<int32_t>& at : places)
            std::copy_if(at.begin(), at.end(), std::back_inserter(old), [](int32_t line) { return line >= 0; });
        // Deleting from the bottom up keeps the remaining numbers valid: with 12 and 15, removing
        // 12 first would move the other line to 14.
        std::sort(old.rbegin(), old.rend());
        page.BeginUpdate();
        for (const int32_t line : old)
            page.DeleteLine(line);
        page.EndUpdate();
        // Marked modified with left_ up to date, so that the TakeReference in InsertObjectCode
        // keeps the reference from before this deletion.
        page.Modified = true;
        page.Compiled = false;
        left_ = page.Lines;
        InsertObjectCode(form, cls, name);
        return;
    }
    {
        LineWriter writer(page);
        for (size_t part = 0; part < code.size(); ++part)
            for (size_t i = 0; i < code[part].size(); ++i) {
                const int32_t line = places[part][i];
                if (line < 0)
                    continue;
                const std::u32string& text = page.Lines[static_cast<size_t>(line)];
                const std::u32string made = utf32(code[part][i]);
                // A line that differs from the new one only in what normalising drops stays
                // exactly as it is.
                if (formsource::NormalisedLine(text) == formsource::NormalisedLine(made))
                    continue;
                // The line keeps the indentation it has.
                const std::u32string indent = text.substr(0, text.find_first_not_of(U" \t"));
                // text refers into the page, so indent had to be copied before this. One line goes
                // and one comes at the same index, which keeps the other places valid.
                page.DeleteLine(line);
                // For a line of blanks only, the search gives npos; the min turns that into the
                // length, since substr throws on a start beyond the end.
                writer.Insert(line, indent + made.substr(std::min(made.find_first_not_of(U' '), made.size())));
            }
    }
    MarkChanged(page);
    page.RefreshCaret();
}

// ---- listeners and handler methods

void FormSource::AddListener(const std::string& form, const std::string& cls, const std::string& name,
                             const std::string& kind)
{
    // Both names become part of Java identifiers in the text, so anything that is not an
    // identifier itself is turned away before the page changes.
    TxEditor* page = pages_.FormPage(form);
    if (!page || !design::IsJavaIdentifier(name) || !design::IsJavaIdentifier(kind))
        return;
    const std::string listener = name + kind + "Listener";
    if (FindWhole(*page, "private class " + listener) >= 0)
        return;

    // The form class closes on the last line with "}" above the marker comment.
    const int32_t marker = MarkerLine(*page);
    if (marker < 0)
        return;
    int32_t close = marker - 1;
    while (close >= 0 && page->Lines[static_cast<size_t>(close)].find(U'}') == std::u32string::npos)
        --close;
    if (close < 0)
        return;

    // Goes in at close, which pushes the form class's "}" down and makes this its last member. The
    // owner field holds the form passed as "this" in the registration line.
    std::vector<std::string> text = {
        "   private class " + listener + " implements " + kListenerPackage + kind + "Listener",
        "      {",
        "      " + form + " owner=null;",
        "      " + listener + " (" + form + " aOwner)",
        "         {",
        "         super ();",
        "         owner=aOwner;",
        "         }",
    };
    // Java has no MouseMotionEvent: the methods of MouseMotionListener take a MouseEvent. Kind
    // "Key" gives java.awt.event.KeyEvent.
    const std::string eventType = kListenerPackage + (kind == "MouseMotion" ? std::string("Mouse") : kind) + "Event";
    const std::vector<std::string> events = store_().ListenerEvents(form, cls, name, kind);
    // Walked backwards, so the last event the store lists gets the first method.
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
        text.push_back("      public void " + *event + " (" + eventType + " e)");
        text.push_back("         {");
        text.push_back("         }");
    }
    text.push_back("      }");

    LineWriter writer(*page);
    for (size_t i = 0; i < text.size(); ++i)
        writer.Insert(close + static_cast<int32_t>(i), utf32(text[i]));
    // Searched for and inserted after the class. Put in first, a registration line at 20 would
    // move a closing "}" from 80 to 81, and the class would land one line too high.
    const int32_t registration = FindBlock(*page, ListenersLandmark);
    if (registration >= 0)
        writer.Insert(registration, utf32("      " + name + ".add" + kind + "Listener (new " + listener + " (this));"));
}

void FormSource::AddMethod(const std::string& form, const std::string& method, const std::string& visibility,
                           const std::string& type, const std::string& parameters)
{
    TxEditor* page = pages_.FormPage(form);
    if (!page || !design::IsJavaIdentifier(method))
        return;
    // The name has to end there: an existing "public void Click10" does not keep "public void
    // Click1" from being added.
    if (FindWhole(*page, visibility + " " + type + " " + method) >= 0)
        return;
    const int32_t paint = FindWhole(*page, PaintLandmark);
    if (paint < 0)
        return;
    // The line above the paint method sets the base: with 0 leading blanks there, the header gets
    // three and the body six.
    const std::string indent(static_cast<size_t>(page->LeadingBlanks(paint - 1)), ' ');
    std::vector<std::string> stub = {
        indent + "   " + visibility + " " + type + " " + method + " (" + parameters + ")",
        indent + "      {",
        indent + "      //Add your code here",
    };
    // Java rejects a boolean method that can end without a return, so the empty stub brings one.
    if (type == "boolean")
        stub.push_back(indent + "      return false;");
    // The blank line after the brace keeps the stub apart from the paint method, which moves down
    // below it.
    stub.push_back(indent + "      }");
    stub.push_back("");

    LineWriter writer(*page);
    for (size_t i = 0; i < stub.size(); ++i)
        writer.Insert(paint + static_cast<int32_t>(i), utf32(stub[i]));
}

void FormSource::GotoMethod(const std::string& form, const std::string& method, const std::string& visibility,
                            const std::string& type)
{
    TxEditor* page = pages_.FormPage(form);
    if (!page || !design::IsJavaIdentifier(method))
        return;
    // visibility and type must be those the method was added with; when the text is not found, the
    // view and the caret stay where they are.
    const int32_t line = FindWhole(*page, visibility + " " + type + " " + method);
    if (line < 0)
        return;
    page->SetScrollVPos(line);
    page->SetCursorYPos(line);
    page->SetCursorXPos(0);
}
