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

namespace pickers {

TBrowseDir::TBrowseDir(QWidget* owner) : QDialog(owner)
{
    setObjectName("BrowseDir");
    setWindowTitle("Choose directory:");
    resize(439, 190);

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath("/");

    dirListBox1_ = new QTreeView(this);
    dirListBox1_->setObjectName("DirListBox1");
    dirListBox1_->setModel(model_);
    dirListBox1_->setHeaderHidden(true);
    for (int column = 1; column < model_->columnCount(); ++column)
        dirListBox1_->hideColumn(column);
    dirListBox1_->setMinimumSize(425, 130);
    connect(dirListBox1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    directory_ = model_->filePath(current);
            });

    driveComboBox1_ = new QComboBox(this);
    driveComboBox1_->setObjectName("DriveComboBox1");
    driveComboBox1_->addItems(driveRoots());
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
    return exec() == 1 ? directory() : std::string();
}

std::string TBrowseDir::directory() const
{
    return directory_.toStdString();
}

void TBrowseDir::setDirectory(const std::string& path)
{
    const QString wanted = QDir::cleanPath(QString::fromStdString(path));
    const QModelIndex index = model_->index(wanted);
    directory_ = index.isValid() ? wanted : QStringLiteral("/");
    dirListBox1_->setCurrentIndex(model_->index(directory_));
    dirListBox1_->scrollTo(dirListBox1_->currentIndex());
    dirListBox1_->expand(dirListBox1_->currentIndex());
}

QStringList TBrowseDir::driveRoots()
{
    QStringList roots{"/", QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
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
