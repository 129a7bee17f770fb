#include "editor/pages/TTabform.h"

#include "editor/control/TCallback.h"
#include "editor/pages/TEditor.h"

#include "platform/TextCodec.h"
#include "platform/qt/Captions.h"
#include "toolbox/Toolbox.h"

#include <QCloseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

PageHost& idleHost()
{
    static PageHost host;
    return host;
}

BreakpointSink& idleBreakpoints()
{
    static BreakpointSink sink;
    return sink;
}

VisualFormLink& idleForms()
{
    static VisualFormLink link;
    return link;
}

} // namespace

TTabform::TTabform(PageHost* host, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("Tabform");
    SetHost(host);
    SetBreakpointSink(nullptr);
    SetVisualFormLink(nullptr);
    move(3, 171);
    resize(630, 373);
    SetCaption(NoFilesCaption);

    Tabs = new TxTabs(this);
    Tabs->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Tabs);
    connect(Tabs, &TxTabs::currentChanged, this, [this] { TheTabsChange(); });

    Callback().SetActivePageLookup([this]() -> TxMarkForwarder* { return ActiveEditor; });
    host_->AddWindow(this, "Editor");
}

TTabform::~TTabform()
{
    Callback().SetActivePageLookup({});
    host_->RemoveWindow(this);
    // The pages go before the links they use.
    QSignalBlocker block(Tabs);
    for (TEditor* page : EditorList)
        delete page;
    EditorList.clear();
    pagesByName_.clear();
}

void TTabform::SetHost(PageHost* host)
{
    host_ = host ? host : &idleHost();
}

void TTabform::SetBreakpointSink(BreakpointSink* sink)
{
    breakpoints_ = sink ? sink : &idleBreakpoints();
}

void TTabform::SetVisualFormLink(VisualFormLink* link)
{
    forms_ = link ? link : &idleForms();
}

TEditor* TTabform::NewEditor(const std::string& fileName)
{
    SetCaption(fileName);
    if (isHidden())
        show();
    auto* page = new TEditor(*this, fileName);
    page->Ident = EditorCount(); // the pages before keep their numbers
    EditorList.push_back(page);
    pagesByName_[fileName].push_back(page);
    {
        QSignalBlocker block(Tabs);
        Tabs->addTab(page, TabCaption(fileName));
        if (pageSeries_ == 0)
            Tabs->setCurrentWidget(page);
    }
    ActiveEditor = page;
    page->FormActivate();
    emit ActivePageChanged(page);
    return page;
}

QString TTabform::TabCaption(const std::string& fileName)
{
    return platform::literalCaption(platform::textOf(toolbox::extractFileName(fileName)));
}

void TTabform::ChooseEditorByName(const std::string& fileName)
{
    ChooseEditor(GetEditorByName(fileName));
}

void TTabform::ChooseEditor(TEditor* page)
{
    if (!page || NumberOf(page) < 0)
        return;
    if (pageSeries_ == 0) {
        QSignalBlocker block(Tabs);
        Tabs->setCurrentWidget(page);
    }
    ActiveEditor = page;
    SetCaption(page->Filename);
    page->FormActivate();
    emit ActivePageChanged(page);
}

TEditor* TTabform::GetEditorByName(const std::string& fileName) const
{
    const std::vector<TEditor*> pages = PagesNamed(fileName);
    return pages.empty() ? nullptr : pages.back();
}

std::vector<TEditor*> TTabform::PagesNamed(const std::string& fileName) const
{
    const auto found = pagesByName_.find(fileName);
    if (found == pagesByName_.end())
        return {};
    std::vector<TEditor*> pages = found->second;
    if (pages.size() > 1)
        std::sort(pages.begin(), pages.end(), [this](const TEditor* a, const TEditor* b) { return NumberOf(a) < NumberOf(b); });
    return pages;
}

void TTabform::PageRenamed(TEditor* page, const std::string& oldName, const std::string& newName)
{
    // Only a page of this window is known by its name.
    if (Unname(page, oldName))
        pagesByName_[newName].push_back(page);
}

bool TTabform::Unname(TEditor* page, const std::string& name)
{
    const auto found = pagesByName_.find(name);
    if (found == pagesByName_.end() || std::erase(found->second, page) == 0)
        return false;
    if (found->second.empty())
        pagesByName_.erase(found);
    return true;
}

TEditor* TTabform::GetEditorByIdent(int32_t number) const
{
    return number >= 0 && number < EditorCount() ? EditorList[static_cast<size_t>(number)] : nullptr;
}

int32_t TTabform::EditorCount() const
{
    return static_cast<int32_t>(EditorList.size());
}

int32_t TTabform::NumberOf(const TEditor* page) const
{
    const auto found = std::find(EditorList.begin(), EditorList.end(), page);
    return found == EditorList.end() ? -1 : static_cast<int32_t>(found - EditorList.begin());
}

void TTabform::CloseEditor(int32_t number)
{
    CloseEditor(GetEditorByIdent(number));
}

void TTabform::CloseEditor(TEditor* page)
{
    if (!page || page->closing_ || NumberOf(page) < 0)
        return;
    // Closing may wait for the designer while messages are processed; a second close of the
    // same page meanwhile finds it closing and does nothing.
    page->closing_ = true;
    emit PageClosing(page);
    page->hide();
    page->setEnabled(false);
    page->CloseAndFree();

    // Other pages may have closed during the wait: the page is found again by itself.
    EditorList.erase(EditorList.begin() + NumberOf(page));
    Unname(page, page->Filename);
    {
        QSignalBlocker block(Tabs);
        Tabs->removeTab(Tabs->indexOf(page));
    }
    UpdateIdentifications();
    Tabs->repaint();
    ActiveEditor = nullptr;
    page->deleteLater();
    if (!EditorList.empty()) {
        QSignalBlocker block(Tabs);
        Tabs->setCurrentIndex(0);
    }
    TheTabsChange();
}

void TTabform::UpdateIdentifications()
{
    for (int32_t i = 0; i < EditorCount(); ++i)
        EditorList[static_cast<size_t>(i)]->Ident = i;
}

void TTabform::TheTabsChange()
{
    const int index = Tabs->currentIndex();
    if (index < 0) {
        SetCaption(NoFilesCaption);
        if (!ActiveEditor)
            emit ActivePageChanged(nullptr);
        return;
    }
    TEditor* page = GetEditorByIdent(index);
    // In a series the window comes to the front once, at its end, not once per page.
    if (pageSeries_ > 0)
        frontPending_ = true;
    else
        ComeToFront();
    // The page is the active one before it acts as such (its status line, its focus).
    ActiveEditor = page;
    if (page) {
        SetCaption(page->Filename);
        page->FormActivate();
    } else {
        SetCaption(NoFilesCaption);
    }
    emit ActivePageChanged(page);
}

void TTabform::ComeToFront()
{
    show();
    raise();
}

void TTabform::NotifyActivePageChanged()
{
    emit ActivePageChanged(ActiveEditor);
}

TTabform::PageSeries::PageSeries(TTabform& tabform) : tabform_(&tabform)
{
    if (tabform.pageSeries_++ == 0)
        tabform.BeginPageSeries();
}

TTabform::PageSeries::~PageSeries()
{
    if (tabform_ && --tabform_->pageSeries_ == 0)
        tabform_->EndPageSeries();
}

// A shown page control lays itself out and repaints its pages' stack whenever a page comes or
// changes: for the series it rests hidden and unpainted. The pages come without their tabs being
// selected and without taking the focus (each control that takes it starts its timers); the
// page chosen last is selected and takes the focus at the end, so the row places its tabs once.
void TTabform::BeginPageSeries()
{
    tabsShown_ = !Tabs->isHidden();
    tabsPainted_ = Tabs->updatesEnabled();
    Tabs->setUpdatesEnabled(false);
    Tabs->hide();
}

void TTabform::EndPageSeries()
{
    if (ActiveEditor) {
        QSignalBlocker block(Tabs);
        Tabs->setCurrentWidget(ActiveEditor);
    }
    if (tabsPainted_)
        Tabs->setUpdatesEnabled(true);
    if (tabsShown_)
        Tabs->show();
    if (std::exchange(frontPending_, false))
        ComeToFront();
    if (ActiveEditor)
        ActiveEditor->SetxFocus();
}

std::string TTabform::Caption() const
{
    return windowTitle().toStdString();
}

void TTabform::SetCaption(const std::string& caption)
{
    // A name written on Windows in its code page shows as the name it is there.
    setWindowTitle(QString::fromStdString(platform::textOf(caption)));
}

void TTabform::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    host_->EditorsWindowShown();
}

void TTabform::closeEvent(QCloseEvent* event)
{
    // The pages stay open: the window only hides.
    event->ignore();
    hide();
}
