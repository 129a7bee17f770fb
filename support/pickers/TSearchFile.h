#pragma once
// The progress window of the disk search. It is not modal: the search lets the application
// process its events between directories, so Cancel (the button, Escape or the close box)
// ends the search after the directory in hand.
#include <QDialog>
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

class QLabel;
class QPushButton;

namespace pickers {

class TSearchFile : public QDialog {
    Q_OBJECT
public:
    explicit TSearchFile(QWidget* owner);

    // Searches the roots for fileName (owned by one of the owners, any when empty); the full
    // path of the first file found, or empty when there is none or the user cancelled. A search
    // started while one runs gives empty.
    std::string execute(const std::string& fileName, const std::vector<std::string>& roots,
                        const std::vector<uid_t>& owners = {});

    bool cancelFlag() const { return cancelFlag_; }
    bool isSearching() const { return searching_; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool showProgress(const std::string& directory);

    QLabel* label1_;
    QPushButton* button1_;
    bool cancelFlag_ = false;
    bool searching_ = false;
    std::chrono::steady_clock::time_point lastEvents_;
};

} // namespace pickers
