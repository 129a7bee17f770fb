#pragma once
// The directory chooser: a directory tree and a list of roots standing in for the drives.
// The tree keeps its directory from one call to the next. It reads folders only while it is
// shown: made at start and hidden, it lists nothing of the folder the program was started in.
#include <QDialog>
#include <string>

class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace pickers {

class TBrowseDir : public QDialog {
    Q_OBJECT
public:
    explicit TBrowseDir(QWidget* owner);

    // Shows the dialog modally; the chosen directory, or empty when cancelled.
    std::string execute();

    // The directory the tree stands on (once shown, a missing one gives way to "/").
    std::string directory() const;
    void setDirectory(const std::string& path);

    // The roots offered in place of drives: "/", the home directory, mounted media.
    static QStringList driveRoots();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void driveComboBox1Change(int index);
    // The tree goes to the directory and opens it.
    void standOnDirectory();

    QFileSystemModel* model_ = nullptr; // while shown
    QTreeView* dirListBox1_;
    QComboBox* driveComboBox1_;
    QString directory_;
};

} // namespace pickers
