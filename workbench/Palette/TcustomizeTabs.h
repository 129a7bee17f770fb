#pragma once
// "Customize Tabs": the user palette pages and their beans as a tree. Pages can be added,
// deleted, renamed and beans deleted, renamed or added from userlib to the selected page; only
// "Apply" stores the tree (refused with a box while a name cannot be stored), and the palette is
// rebuilt then. Closing the dialog otherwise stores nothing.
#include "workbench/Palette/PaletteLayout.h"

#include <QDialog>

#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace workbench {

class PalettePages;

class TcustomizeTabs : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kNewPage = "new_tab";

    TcustomizeTabs(QWidget* owner, PalettePages& palette);

    QTreeWidget* tabView;
    QPushButton* Button1; // add tab
    QPushButton* Button2; // delete tab
    QPushButton* Button3; // add bean
    QPushButton* Button4; // delete bean
    QPushButton* Button5; // apply
    QTreeWidgetItem* SelectedNode = nullptr;

    // Fills the tree, shows the dialog modally and, after Apply, stores the tree and rebuilds
    // the palette. True after Apply.
    bool Execute();
    void FillTree();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void tabViewChange(QTreeWidgetItem* node);

    // The pages and beans as the tree shows them.
    PaletteLayout Layout() const;

private:
    QTreeWidgetItem* AddPageNode(const PalettePage& page);
    void AddBeanNode(QTreeWidgetItem* pageNode, const PaletteBean& bean);
    // Deletes the node (a page with its beans) and forgets the selection.
    void DeleteNode(QTreeWidgetItem* node);

    PalettePages& palette_;
    std::vector<std::string> formerPages_;
};

} // namespace workbench
