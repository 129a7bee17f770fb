/*
 * Lets the user pick a directory from a tree or jump to one of several roots. directory_ is the
 * lasting state: setDirectory() and the tree's selection write it, and execute() returns it. The
 * file system model exists between showEvent() and hideEvent(); without it setDirectory() merely
 * records the path, and standOnDirectory() applies it at the next show.
 */
#include "support/pickers/TBrowseDir.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

namespace pickers {

TBrowseDir::TBrowseDir(QWidget* owner) : QDialog(owner)
{
    setObjectName("BrowseDir");
    setWindowTitle("Choose directory:");
    resize(439, 190);

    dirListBox1_ = new QTreeView(this);
    dirListBox1_->setObjectName("DirListBox1");
    dirListBox1_->setHeaderHidden(true);
    dirListBox1_->setMinimumSize(425, 130);

    driveComboBox1_ = new QComboBox(this);
    driveComboBox1_->setObjectName("DriveComboBox1");
    driveComboBox1_->addItems(driveRoots());
    // The activated signal also comes when the user picks the entry already displayed, so choosing
    // "/" again leads back there after browsing elsewhere.
    connect(driveComboBox1_, &QComboBox::activated, this, &TBrowseDir::driveComboBox1Change);

    auto* bitBtn1 = new QPushButton("OK", this);
    bitBtn1->setObjectName("BitBtn1");
    bitBtn1->setDefault(true);
    auto* bitBtn2 = new QPushButton("Cancel", this);
    bitBtn2->setObjectName("BitBtn2");
    connect(bitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    connect(bitBtn2, &QPushButton::clicked, this, [this] { done(2); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(driveComboBox1_, 1);
    bottom->addWidget(bitBtn1);
    bottom->addWidget(bitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dirListBox1_, 1);
    layout->addLayout(bottom);

    setDirectory(QDir::currentPath().toStdString());
}

std::string TBrowseDir::execute()
{
    setDirectory(directory());
    // By the time exec() returns, hiding has removed the model, so the answer comes from
    // directory_. Cancelling does not restore the earlier directory: the next call opens at the
    // folder last selected. Escape ends with 0 and counts as a cancel.
    return exec() == 1 ? directory() : std::string();
}

std::string TBrowseDir::directory() const
{
    return directory_.toStdString();
}

void TBrowseDir::setDirectory(const std::string& path)
{
    directory_ = QDir::cleanPath(QString::fromStdString(path));
    if (model_)
        standOnDirectory();
}

void TBrowseDir::standOnDirectory()
{
    // The model has no valid index for a path that does not exist, for example a folder deleted
    // since the last call.
    if (!model_->index(directory_).isValid())
        directory_ = QStringLiteral("/");
    dirListBox1_->setCurrentIndex(model_->index(directory_));
    dirListBox1_->scrollTo(dirListBox1_->currentIndex());
    dirListBox1_->expand(dirListBox1_->currentIndex());
}

void TBrowseDir::showEvent(QShowEvent* event)
{
    // The model reads folders, and the types and icons of their files, from its root on: it
    // lives only while the tree is seen.
    if (!model_) {
        model_ = new QFileSystemModel(this);
        model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
        model_->setRootPath("/");
        dirListBox1_->setModel(model_);
        for (int column = 1; column < model_->columnCount(); ++column)
            dirListBox1_->hideColumn(column);
        // setModel() creates a new selection model, so this connection has to follow it and is
        // made again for each new model.
        connect(dirListBox1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) {
                    if (current.isValid())
                        directory_ = model_->filePath(current);
                });
        standOnDirectory();
    }
    QDialog::showEvent(event);
}

void TBrowseDir::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!model_)
        return;
    // The view does not delete its old selection model when the model changes. It is fetched
    // before setModel() replaces it and deleted by hand, which also ends its connection to the
    // lambda that uses model_.
    QItemSelectionModel* selection = dirListBox1_->selectionModel();
    dirListBox1_->setModel(nullptr);
    delete selection;
    delete std::exchange(model_, nullptr);
}

QStringList TBrowseDir::driveRoots()
{
    QStringList roots{"/", QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // The device prefix keeps out mounts such as proc and tmpfs, and contains() avoids a
        // second entry for "/" or for a home directory that is itself a mount point.
        if (volume.isValid() && volume.isReady() && volume.device().startsWith("/dev/") && !roots.contains(root))
            roots << root;
    }
    return roots;
}

void TBrowseDir::driveComboBox1Change(int index)
{
    setDirectory(driveComboBox1_->itemText(index).toStdString());
}

} // namespace pickers
