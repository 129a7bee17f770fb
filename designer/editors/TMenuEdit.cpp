/*
 * Edits the menus of a menu bar as a tree. Execute keeps the owner, builds the tree from the
 * store, runs the dialog and saves what the tree then holds; the buttons change the widget alone.
 * root_ is the top item that stands for the bar, and selected_ is the item that adding and
 * deleting act on, following the view's current item. Both point to items owned by the view, so
 * code that deletes items must reset them.
 */
#include "designer/editors/TMenuEdit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr const char* kMenuBar = "MenuBar";

// Walks the children depth first in the order shown, which fixes their numbers: with the prefix
// Items, the second entry of the first menu is stored as Items01. The parent's own text is left
// out, so the root's caption is not stored.
std::vector<valueeditors::ItemNode> levelOf(const QTreeWidgetItem* parent)
{
    std::vector<valueeditors::ItemNode> level;
    for (int i = 0; i < parent->childCount(); ++i) {
        const QTreeWidgetItem* child = parent->child(i);
        level.push_back({child->text(0).toStdString(), levelOf(child)});
    }
    return level;
}

} // namespace

TMenuEdit::TMenuEdit(std::function<ObjectStore()> store, QWidget* parent) : QDialog(parent), store_(std::move(store))
{
    setObjectName("MenuEdit");
    setWindowTitle("MenuEdit");
    resize(372, 300);

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    MenuView = new QTreeWidget(Panel1);
    MenuView->setObjectName("MenuView");
    MenuView->setHeaderHidden(true);
    MenuView->setIndentation(19);
    MenuView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::SelectedClicked);
    auto* treeLayout = new QVBoxLayout(Panel1);
    treeLayout->addWidget(MenuView);

    const auto button = [this](const char* name, const char* caption) {
        auto* made = new QPushButton(QString::fromUtf8(caption), this);
        made->setObjectName(name);
        made->setAutoDefault(false);
        return made;
    };
    Button1 = button("Button1", "&Reset");
    Button2 = button("Button2", "&Add");
    Button3 = button("Button3", "&Delete");
    Button4 = button("Button4", "&OK");
    Button5 = button("Button5", "&Cancel");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Button4);
    buttons->addWidget(Button5);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TMenuEdit::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMenuEdit::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TMenuEdit::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button5, &QPushButton::clicked, this, &QDialog::reject);
    connect(MenuView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { MenuViewChange(current); });
}

bool TMenuEdit::Execute(const std::string& form, const std::string& cls, const std::string& name,
                        const std::string& type, const std::string& prefix, const valueeditors::BeforeStoring& beforeStoring)
{
    owner_ = {form, cls, name, type, prefix};
    BuildTree();
    if (exec() != QDialog::Accepted)
        return false;
    // An entry still being edited counts with its new text: leaving it commits the edit.
    MenuView->setCurrentItem(nullptr);
    const std::vector<valueeditors::ItemNode> tree = Tree();
    // The entries were copied out of the widget beforehand, so nothing beforeStoring does to the
    // tree changes what is saved.
    if (beforeStoring && !beforeStoring())
        return false;
    valueeditors::SaveItemTree(store_(), owner_, tree);
    return true;
}

void TMenuEdit::BuildTree()
{
    MenuView->clear();
    // The items are gone after clear(), so neither pointer may keep its old value, least of all on
    // the early return below.
    selected_ = root_ = nullptr;
    if (owner_.Class != kMenuBar)
        return;
    root_ = new QTreeWidgetItem(MenuView, QStringList(QStringLiteral("Menu")));
    AddLevel(root_, valueeditors::LoadItemTree(store_(), owner_));
    MenuView->expandAll();
    MenuView->setCurrentItem(root_);
    selected_ = root_;
}

void TMenuEdit::AddLevel(QTreeWidgetItem* parent, const std::vector<valueeditors::ItemNode>& level)
{
    for (const valueeditors::ItemNode& node : level) {
        auto* item = new QTreeWidgetItem(parent, QStringList(QString::fromStdString(node.Text)));
        // Items are not editable by default; the root gets no such flag, so its caption stays
        // fixed.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        AddLevel(item, node.Children);
    }
}

std::vector<valueeditors::ItemNode> TMenuEdit::Tree() const
{
    // The root is null once the user has deleted it; OK then saves an empty tree, which erases the
    // stored entries.
    return root_ ? levelOf(root_) : std::vector<valueeditors::ItemNode>{};
}

void TMenuEdit::Button1Click()
{
    // Reading the store again drops the changes made since the dialog opened and brings back a
    // deleted root.
    BuildTree();
}

void TMenuEdit::Button2Click()
{
    // A menu under the root, an entry under a menu; nothing deeper, and ten on a level at most.
    if (!selected_ || (selected_ != root_ && selected_->parent() != root_))
        return;
    if (selected_->childCount() >= valueeditors::MaxLevelEntries)
        return;
    auto* item = new QTreeWidgetItem(selected_, QStringList(QString::fromUtf8(NewEntry)));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // The parent stays selected, so pressing the button again adds a sibling, not a child of the
    // new item.
    selected_->setExpanded(true);
}

void TMenuEdit::Button3Click()
{
    if (!selected_)
        return;
    QTreeWidgetItem* gone = selected_;
    if (gone == root_)
        root_ = nullptr;
    // Deleting an item takes everything below it along and can make the view report a new current
    // item meanwhile. The pointer is therefore cleared before and read from the view once the
    // deletion is done.
    selected_ = nullptr;
    delete gone;
    selected_ = MenuView->currentItem();
}

void TMenuEdit::MenuViewChange(QTreeWidgetItem* node)
{
    selected_ = node;
}
