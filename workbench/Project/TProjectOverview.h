#pragma once
// The project overview: a small tool window with the open project as a tree (the project file,
// its files under it) and four facts: name, directory, type and work time. Double-clicking a
// file brings its editor page to the front. While shown it has a window-bar button and the
// window menu's entry "Project overview".
#include <QWidget>

#include <cstdint>
#include <string>

class QFrame;
class QLineEdit;
class QTreeWidget;
class TTabform;

namespace workbench {

class TMainForm;

class TProjectOverview : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Project";
    static constexpr const char* kWindowBarCaption = "Project overview";

    explicit TProjectOverview(TMainForm& mainForm);
    ~TProjectOverview() override;

    // The pages window whose pages a double click shows; made after this window.
    void SetTabform(TTabform* tabform) { tabform_ = tabform; }

    QTreeWidget* TreeView1;
    QFrame* Panel1;
    QLineEdit* Edit1; // name
    QLineEdit* Edit2; // directory
    QLineEdit* Edit3; // type
    QLineEdit* Edit4; // work time

    // Builds the tree and shows the window while a project is open.
    void Start();
    void Stop();
    // Refills tree and fields from the open project (nothing without one).
    void BuildTree();
    void TreeView1DblClick();

    // "Worktime: H:M:S" of seconds, without leading zeros.
    static std::string WorktimeText(int32_t seconds);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TMainForm& mainForm_;
    TTabform* tabform_ = nullptr;
};

} // namespace workbench
