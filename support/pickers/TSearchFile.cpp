/*
 * Runs a FileSearch on the calling thread and keeps its window alive meanwhile. execute() hands
 * showProgress() to the search as its callback; that shows the current directory and processes
 * pending events at intervals. The button, reject() and closeEvent() do no more than set
 * cancelFlag_ during a search, and the next callback returns it to the search as a stop.
 */
#include "support/pickers/TSearchFile.h"

#include "platform/Paths.h"
#include "support/pickers/FileSearch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pickers {

namespace {
// How often the search lets the application handle its events.
constexpr std::chrono::milliseconds EventInterval{20};
}

TSearchFile::TSearchFile(QWidget* owner) : QDialog(owner)
{
    setObjectName("SearchFile");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(424, 64);

    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    // Paths are shown literally, even when a directory name looks like markup.
    label1_->setTextFormat(Qt::PlainText);
    button1_ = new QPushButton("&Cancel", this);
    button1_->setObjectName("Button1");
    connect(button1_, &QPushButton::clicked, this, [this] { cancelFlag_ = true; });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1_);
    layout->addWidget(button1_, 0, Qt::AlignHCenter);
}

std::string TSearchFile::execute(const std::string& fileName, const std::vector<std::string>& roots,
                                 const std::vector<uid_t>& owners)
{
    // Event processing can lead back here during a search. Returning before any member changes
    // leaves the running search undisturbed.
    if (searching_)
        return {};
    searching_ = true;
    cancelFlag_ = false;

    QStringList drives;
    for (const std::string& root : roots)
        drives << QString::fromStdString(root);
    label1_->setText("Drives found: " + drives.join(' '));
    setWindowTitle("Searching for: .../" + QString::fromStdString(fileName));
    show();
    // The zero time makes the first callback process events at once, so even a very short search
    // can notice a cancel.
    lastEvents_ = {};

    FileSearch search(roots, owners);
    std::string found = search.find(fileName, [this](const std::string& directory) { return showProgress(directory); });

    hide();
    searching_ = false;
    return cancelFlag_ ? std::string() : found;
}

bool TSearchFile::showProgress(const std::string& directory)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - lastEvents_ >= EventInterval) {
        lastEvents_ = now;
        label1_->setText(QString::fromStdString(platform::joinPath(directory, "*")));
        QApplication::processEvents();
    }
    return !cancelFlag_;
}

void TSearchFile::reject()
{
    // Escape arrives here. The base call would close the dialog while the search goes on, so
    // hiding is left to execute().
    if (searching_)
        cancelFlag_ = true;
    else
        QDialog::reject();
}

void TSearchFile::closeEvent(QCloseEvent* event)
{
    // The window goes when the search has ended; closing it meanwhile is a cancel.
    if (searching_) {
        cancelFlag_ = true;
        event->ignore();
    } else {
        QDialog::closeEvent(event);
    }
}

} // namespace pickers
