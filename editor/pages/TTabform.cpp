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

TxTabs::TxTabs(QWidget* owner) : QTabWidget(owner)
{
    setObjectName("Tabs");
}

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
    connect(Tabs, &QTabWidget::currentChanged, this, [this] { TheTabsChange(); });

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
    EditorList.push_back(page);
    {
        QSignalBlocker block(Tabs);
        Tabs->addTab(page, TabCaption(fileName));
        Tabs->setCurrentWidget(page);
    }
    UpdateIdentifications();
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
    {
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
    const auto found = std::find_if(EditorList.rbegin(), EditorList.rend(),
                                    [&](const TEditor* page) { return page->Filename == fileName; });
    return found == EditorList.rend() ? nullptr : *found;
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
    show();
    raise();
    if (page) {
        SetCaption(page->Filename);
        page->FormActivate();
    } else {
        SetCaption(NoFilesCaption);
    }
    ActiveEditor = page;
    emit ActivePageChanged(page);
}

void TTabform::NotifyActivePageChanged()
{
    emit ActivePageChanged(ActiveEditor);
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
