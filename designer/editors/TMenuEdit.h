#pragma once
// The menu editor: the menu tree of a menu bar below a root "Menu", its menus one level down
// and their entries the next; labels are edited in place. OK stores the tree as the object's
// Items keys, replacing the old ones.
#include "designer/editors/ItemKeys.h"
#include "designer/store/ObjectStore.h"

#include <QDialog>

#include <functional>
#include <string>

class QFrame;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TMenuEdit : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* NewEntry = "NewEntry";

    explicit TMenuEdit(std::function<ObjectStore()> store = &ObjectStore::ForWorkbench, QWidget* parent = nullptr);

    QTreeWidget* MenuView;
    QPushButton* Button1; // Reset
    QPushButton* Button2; // Add
    QPushButton* Button3; // Delete
    QPushButton* Button4; // OK
    QPushButton* Button5; // Cancel
    QFrame* Panel1;

    // True when the user confirmed and the tree was stored; beforeStoring runs between.
    bool Execute(const std::string& form, const std::string& cls, const std::string& name, const std::string& type,
                 const std::string& prefix, const valueeditors::BeforeStoring& beforeStoring = {});

    void BuildTree();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void MenuViewChange(QTreeWidgetItem* node);
    // The tree below the root as it stands.
    std::vector<valueeditors::ItemNode> Tree() const;

private:
    void AddLevel(QTreeWidgetItem* parent, const std::vector<valueeditors::ItemNode>& level);

    std::function<ObjectStore()> store_;
    QTreeWidgetItem* selected_ = nullptr;
    QTreeWidgetItem* root_ = nullptr;
    valueeditors::ItemOwner owner_;
};
