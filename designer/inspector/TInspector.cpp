/*
 * Builds the window with its object list and three pages, and fills the pages for one object at a
 * time. ShowObject replaces the rows and keeps form, class and name, which ApplyShown and
 * RenameShown hand to Apply and RenameObject. Those take the object's code out of the source
 * before they change the store and put it back afterwards, since the code is made from the stored
 * values; the designer hears of the change last. Handlers run through Guarded, whose running_
 * count holds back the freeing of rows that ShowObject replaced meanwhile.
 */
#include "designer/inspector/TInspector.h"

#include "designer/controller/TVForms.h"
#include "designer/formsource/FormSource.h"
#include "designer/inspector/InspectorRules.h"
#include "designer/inspector/PictureFiles.h"
#include "designer/inspector/TIEdit.h"
#include "designer/inspector/TIPanel.h"
#include "editor/settings/TVars.h"
#include "notices/FailureTexts.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const ShrinkingToolLayout kLayout{"Inspector", "Inspector", TInspector::DesignedWidth, TInspector::DesignedHeight,
                              TInspector::DesignedTop, 500, "Inspector", "Inspector2", &TGeneralOption::Shrinkinspector};

// Both sheets keep this width, 22 less than DesignedWidth (207); only their height follows the
// rows. The pages have no horizontal scroll bar, so a wider sheet would have parts out of reach.
constexpr int32_t kSheetWidth = 185;

// Captions are compared exactly, case included. Of two equal captions the first row wins; null
// means that no row has it.
TIPanel* rowOf(const std::vector<TIPanel*>& rows, const std::string& caption)
{
    for (TIPanel* row : rows)
        if (row->Caption() == caption)
            return row;
    return nullptr;
}

} // namespace

// pictures_ is initialised from qtPictures_, so qtPictures_ has to stay declared before it in the
// class.
TInspector::TInspector(ToolWindowHost& host, TVForms& forms, FormSource& source, ValueEditors& editors,
                       std::function<ObjectStore()> store, QWidget* parent)
    : ShrinkingToolWindow(host, kLayout, parent), forms_(forms), source_(source), editors_(editors),
      store_(std::move(store)), qtPictures_(std::make_unique<QtPictureFiles>()), pictures_(qtPictures_.get())
{
    // The timer runs only while the inspector is shown; growing gives back the designed size.
    Timer1->stop();
    KeepSize();

    Panel1 = new QFrame(this);
    Panel1->setFixedHeight(28);
    ObjectListCombo = new QComboBox(Panel1);
    ObjectListCombo->setObjectName("ObjectListCombo");
    ObjectListCombo->setGeometry(2, 2, 181, 24);
    ObjectListCombo->installEventFilter(this);
    // activated comes from the user's choice only, and also when the entry already shown is picked
    // again, which then selects that object in the designer once more.
    connect(ObjectListCombo, &QComboBox::activated, this, &TInspector::ObjectListComboChange);

    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName("TabbedNotebook1");
    ValuesSheet = new QWidget;
    ValuesSheet->setObjectName("ValuesSheet");
    EventsSheet = new QWidget;
    EventsSheet->setObjectName("EventsSheet");
    for (QWidget* sheet : {ValuesSheet, EventsSheet})
        sheet->resize(kSheetWidth, 1);
    methodsSheet = new QPlainTextEdit;
    methodsSheet->setObjectName("methodsSheet");
    methodsSheet->setReadOnly(true);
    methodsSheet->setFrameShape(QFrame::NoFrame);
    methodsSheet->setBackgroundRole(QPalette::Button);
    TabbedNotebook1->addTab(Page(ValuesSheet), "Values");
    TabbedNotebook1->addTab(Page(EventsSheet), "Events");
    TabbedNotebook1->addTab(methodsSheet, "Methods");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(TabbedNotebook1, 1);
}

// Defined here because the header only declares PictureFiles, and the unique_ptr needs the
// complete type to delete it.
TInspector::~TInspector() = default;

// The scroll area takes ownership of the sheet but does not resize it, so a sheet keeps the size
// ShowObject gives it and the page scrolls when the rows are higher than the page.
QScrollArea* TInspector::Page(QWidget* sheet)
{
    auto* page = new QScrollArea;
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->setFrameShape(QFrame::NoFrame);
    page->setWidget(sheet);
    return page;
}

// The given object stays the caller's and must outlive its use here. The fallback keeps pictures_
// from ever being null, which Pictures() relies on when it dereferences it.
void TInspector::SetPictureFiles(PictureFiles* pictures)
{
    pictures_ = pictures ? pictures : qtPictures_.get();
}

int32_t TInspector::ConvertFrom() const
{
    return Vars ? Vars->Project.Convertfrom : 0;
}

// ---- the object list

void TInspector::SetObjectList(const std::vector<std::string>& entries, int selected)
{
    // Filled from outside: only the user's choice selects an object in the designer.
    const QSignalBlocker quiet(ObjectListCombo);
    ObjectListCombo->clear();
    for (const std::string& entry : entries)
        ObjectListCombo->addItem(QString::fromStdString(entry));
    ObjectListCombo->setCurrentIndex(selected);
}

void TInspector::ObjectListComboChange(int)
{
    // Guarded, as for the rows: selecting can lead to ShowObject, and a failure ends in a message
    // box instead of leaving the slot.
    Guarded([this] {
        const auto [cls, name] = inspector::SplitObjectEntry(ObjectListCombo->currentText().toStdString());
        if (!cls.empty())
            forms_.SelectObject("", cls, name);
    });
}

bool TInspector::eventFilter(QObject* watched, QEvent* event)
{
    // Typed keys do nothing in the object list; the arrows still choose.
    if (watched == ObjectListCombo && event->type() == QEvent::KeyPress) {
        const char32_t key = TypedKey(*static_cast<QKeyEvent*>(event));
        if (key >= U' ')
            return true;
    }
    return ShrinkingToolWindow::eventFilter(watched, event);
}

// ---- the rows

void TInspector::ShowObject(const std::string& form, const std::string& cls, const std::string& name)
{
    // The old rows go before the new names are kept, so a row never stands beside the names of
    // another object. An empty class leaves all three pages empty.
    methodsSheet->clear();
    RetireRows(valueRows_);
    RetireRows(eventRows_);
    form_ = form;
    class_ = cls;
    name_ = name;
    if (!cls.empty()) {
        const ObjectStore store = store_();
        for (const std::string& method : store.MethodList(form, cls, name))
            methodsSheet->appendPlainText(QString::fromStdString(method));
        for (const std::string& property : store.PropertyList(form, cls, name)) {
            const std::string type = store.PropertyType(form, cls, name, property);
            // The form's own name is its file's: it is shown, not changed here.
            auto* row = new TIPanel(*this, ValuesSheet, property, type, type == "Name" && cls == ObjectStore::FormClass);
            row->LoadValue(store, form, cls, name);
            // The list's size before the push is the index of this row: the first row goes to
            // RowTop(0), the second to RowTop(1).
            row->move(0, inspector::RowTop(valueRows_.size()));
            // A child added to a parent that is already visible stays hidden until it is shown
            // itself.
            row->show();
            valueRows_.push_back(row);
        }
        for (const std::string& event : store.EventList(form, cls, name)) {
            auto* row = new TIPanel(*this, EventsSheet, event, "Event");
            row->LoadValue(store, form, cls, name);
            row->move(0, inspector::RowTop(eventRows_.size()));
            row->show();
            eventRows_.push_back(row);
        }
    }
    // RowTop of the row count is where the next row would start, which is the height of all rows
    // together; without rows the sheet keeps a height of 1.
    ValuesSheet->resize(kSheetWidth, std::max(inspector::RowTop(valueRows_.size()), 1));
    EventsSheet->resize(kSheetWidth, std::max(inspector::RowTop(eventRows_.size()), 1));
}

// The rows leave the list at once, so ValueRow and EventRow no longer find them, but they are
// freed only when no handler runs: the handler that caused the rebuild may belong to one of them.
void TInspector::RetireRows(std::vector<TIPanel*>& rows)
{
    for (TIPanel* row : rows) {
        row->Retire();
        retired_.emplace_back(row);
    }
    rows.clear();
    if (running_ == 0)
        FreeRetired();
}

// deleteLater leaves the deletion to the event loop, so a row still on the call stack is not
// destroyed under its own method. The QPointer is null for a row that is already gone, for
// instance with its sheet.
void TInspector::FreeRetired()
{
    for (const QPointer<TIPanel>& row : retired_)
        if (row)
            row->deleteLater();
    retired_.clear();
}

TIPanel* TInspector::ValueRow(const std::string& property) const
{
    return rowOf(valueRows_, property);
}

TIPanel* TInspector::EventRow(const std::string& event) const
{
    return rowOf(eventRows_, event);
}

void TInspector::SetRowValue(const std::string& property, const std::string& value)
{
    if (TIPanel* row = ValueRow(property))
        row->SetValue(value);
}

// Calls can nest, since a handler may set another row's value and so start that row's handler.
// Only the outermost call brings running_ back to 0 and frees the retired rows.
void TInspector::Guarded(const std::function<void()>& handler)
{
    ++running_;
    try {
        handler();
    } catch (const std::exception& failure) {
        // The busy state ends before the box opens, as the box waits for the user.
        forms_.Host().SetBusy(false);
        platform::showMessageBox(this, notices::failureText(failure), "MERIDOLE", platform::MB_OK);
    }
    if (--running_ == 0)
        FreeRetired();
}

// ---- applying and renaming

void TInspector::Apply(const std::string& form, const std::string& cls, const std::string& name, bool reinsert,
                       int32_t fromVersion, int32_t)
{
    // The code is removed while the store still holds the old values. With reinsert false it stays
    // out of the source when this returns, but the designer gets the properties all the same.
    BusyScope busy(forms_.Host());
    source_.RemoveObjectCode(form, fromVersion, cls, name);
    // Each list is walked as a copy, because storing a row can run handlers that rebuild the rows
    // and would invalidate the loop. Rows retired on the way are still there to be called.
    const ObjectStore store = store_();
    for (const std::vector<TIPanel*>* rows : {&valueRows_, &eventRows_})
        for (TIPanel* row : std::vector<TIPanel*>(*rows))
            row->StoreValue(store, form, cls, name);
    // The code stands again before the designer is told: a callback that comes in while it
    // answers removes and inserts code that is there.
    if (reinsert)
        source_.InsertObjectCode(form, cls, name);
    forms_.SendProperties(form, cls, name);
}

void TInspector::Reinsert(const std::string& form, const std::string& cls, const std::string& name)
{
    BusyScope busy(forms_.Host());
    source_.InsertObjectCode(form, cls, name);
    forms_.SendProperties(form, cls, name);
}

void TInspector::ApplyShown()
{
    Apply(form_, class_, name_, true, ConvertFrom(), Vars ? Vars->Project.Convertto : 0);
}

bool TInspector::RenameObject(const std::string& form, const std::string& cls, const std::string& oldName,
                              const std::string& newName, int32_t fromVersion)
{
    // Both early results come before the source or the store is touched; an unchanged name counts
    // as success.
    const ObjectStore store = store_();
    switch (inspector::CheckRename(store, form, cls, oldName, newName)) {
    case inspector::RenameCheck::Refused: return false;
    case inspector::RenameCheck::Unchanged: return true;
    case inspector::RenameCheck::Accepted: break;
    }
    BusyScope busy(forms_.Host());
    source_.RemoveObjectCode(form, fromVersion, cls, oldName);
    // When the store refuses, the code taken out above goes back under the old name, so the form's
    // source does not lose the object.
    if (!store.RenameObject(form, oldName, newName)) {
        source_.InsertObjectCode(form, cls, oldName);
        return false;
    }
    store.WriteValue(form, newName, "Name", newName);
    source_.InsertObjectCode(form, cls, newName);
    forms_.RenameObject(form, cls, oldName, newName);
    return true;
}

bool TInspector::RenameShown(const std::string& newName)
{
    return RenameObject(form_, class_, name_, newName, ConvertFrom());
}

// ---- showing and hiding

void TInspector::ShowInspector()
{
    // Shown at its designed size, whatever size it was hidden at, then a strip at once when the
    // options let it shrink (measured with its frame, which it has once shown).
    ForgetShrunk();
    resize(DesignedWidth, DesignedHeight);
    show();
    Shrink();
    Timer1->start();
}

void TInspector::HideInspector()
{
    // Stopped before hiding, so that no tick reaches a hidden window.
    Timer1->stop();
    hide();
}

void TInspector::ToggleInspector()
{
    if (isVisible())
        HideInspector();
    else
        ShowInspector();
}
