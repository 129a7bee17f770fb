/*
 * Shows the top-level entries of an object as lines of text and writes them back after OK. Execute
 * loads the list into the memo, runs the dialog, calls beforeStoring and then saves. The memo
 * limits its lines during typing and pasting, so that the user sees the limit before the store
 * cuts the list. A cancelled dialog leaves the store alone, and the next Execute fills the memo
 * anew.
 */
#include "designer/editors/TItemEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QVBoxLayout>

ItemLines::ItemLines(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

std::vector<std::string> ItemLines::Lines() const
{
    std::vector<std::string> lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdString());
    // The line after a final line break is no entry.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

void ItemLines::SetLines(const std::vector<std::string>& lines)
{
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    setPlainText(text.join('\n'));
}

void ItemLines::keyPressEvent(QKeyEvent* event)
{
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With nine lines Enter still makes the tenth; with ten the key is swallowed, even where it
    // would replace a selection.
    if (newLine && blockCount() >= valueeditors::MaxLevelEntries) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ItemLines::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    // Pasted lines fill the list up to its tenth line; the rest stays out.
    const int room = valueeditors::MaxLevelEntries - blockCount();
    // The pair \r\n comes first in the pattern so that it counts as one break, not two.
    QStringList lines = source->text().split(QRegularExpression("\r\n|\r|\n"));
    // The first pasted line continues the line at the cursor and needs no room, hence the added
    // one: with eight lines room is 2, three pasted lines stay, and the list ends at ten.
    while (lines.size() > std::max(room, 0) + 1)
        lines.removeLast();
    insertPlainText(lines.join('\n'));
}

TItemEdit::TItemEdit(std::function<ObjectStore()> store, QWidget* parent) : QDialog(parent), store_(std::move(store))
{
    setObjectName("ItemEdit");
    setWindowTitle("ItemEdit");
    resize(345, 300);
    Label1 = new QLabel("Insert Items:", this);
    Memo1 = new ItemLines(this);
    Memo1->setObjectName("Memo1");
    Button1 = new QPushButton("&OK", this);
    Button2 = new QPushButton("&Cancel", this);
    Button1->setObjectName("Button1");
    Button2->setObjectName("Button2");
    for (QPushButton* b : {Button1, Button2})
        b->setAutoDefault(false);
    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(Memo1);
    auto* right = new QVBoxLayout;
    right->addWidget(Button1);
    right->addWidget(Button2);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

bool TItemEdit::Execute(const std::string& form, const std::string& cls, const std::string& name,
                        const std::string& type, const std::string& prefix, const valueeditors::BeforeStoring& beforeStoring)
{
    const valueeditors::ItemOwner owner{form, cls, name, type, prefix};
    const ObjectStore store = store_();
    Memo1->SetLines(valueeditors::LoadItemList(store, owner));
    Memo1->setFocus();
    if (exec() != QDialog::Accepted || (beforeStoring && !beforeStoring()))
        return false;
    // The store is asked for again, because the dialog and beforeStoring have run since the first
    // one was fetched.
    valueeditors::SaveItemList(store_(), owner, Memo1->Lines());
    return true;
}
