#pragma once
// The item editor: the entries of a list (or of any object with items but a menu bar), one a
// line, at most ten. OK stores the lines that hold text as the object's Items keys, replacing
// the old ones.
#include "designer/editors/ItemKeys.h"
#include "designer/store/ObjectStore.h"

#include <QDialog>
#include <QPlainTextEdit>

#include <functional>
#include <string>

class QLabel;
class QPushButton;

// The memo of the item editor: it takes no eleventh line, typed or pasted.
class ItemLines : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ItemLines(QWidget* parent = nullptr);
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

class TItemEdit : public QDialog {
    Q_OBJECT
public:
    explicit TItemEdit(std::function<ObjectStore()> store = &ObjectStore::ForWorkbench, QWidget* parent = nullptr);

    ItemLines* Memo1;
    QPushButton* Button1; // OK
    QPushButton* Button2; // Cancel
    QLabel* Label1;

    // True when the user confirmed and the lines were stored; beforeStoring runs between.
    bool Execute(const std::string& form, const std::string& cls, const std::string& name, const std::string& type,
                 const std::string& prefix, const valueeditors::BeforeStoring& beforeStoring = {});

private:
    std::function<ObjectStore()> store_;
};
