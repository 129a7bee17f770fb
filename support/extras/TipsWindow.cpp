/*
 * Shows one tip at a time from a fixed list and lets the user page through it in a circle. The
 * constructor builds the widgets and then calls showTip, which the two paging buttons call as
 * well; it alone sets current_ and the label's text. The check box is not acted on here: the
 * caller reads it through showAgain once the dialog has closed.
 */
#include "support/extras/TipsWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace extras {

// The list is built at the first call and shared by all windows. It must keep at least one entry,
// since showTip divides by its size.
const QStringList& TipsWindow::tips()
{
    static const QStringList all = {
        "The Ghostwriter keeps your code templates: type a template's short name and let the "
        "Ghostwriter write the rest.",
        "Mark a line with a bookmark, and the bookmarks window takes you back to it from any "
        "open file.",
        "The find-procedure window lists the methods of the active source; a click jumps there.",
        "Compiler errors are marked in the editor: the compiler output names the line, the editor "
        "shows it.",
        "A project keeps its sources, its compiler options and its HTML page together. Open a "
        ".qnp file to get everything back at once.",
        "Set a breakpoint with a click into the gutter and start the program with Debug; the watch "
        "window shows the variables when it halts.",
        "The visual designer writes the AWT code of your form into the source; change a property in "
        "the object inspector and the code follows.",
        "The applet wizard builds a new applet from a few answers; a .wiz file keeps them for later.",
        "Options | Directories tells the workbench where the Java kit, the browser and the help "
        "files are.",
        "The ASCII table inserts characters that the keyboard does not offer.",
    };
    return all;
}

TipsWindow::TipsWindow(QWidget* parent, int firstTip) : QDialog(parent)
{
    setObjectName("TipsWindow");
    setWindowTitle("Tips and tricks");
    resize(420, 200);

    auto* heading = new QLabel("<b>Did you know...</b>", this);
    tipLabel_ = new QLabel(this);
    tipLabel_->setObjectName("TipText");
    tipLabel_->setWordWrap(true);
    tipLabel_->setTextFormat(Qt::PlainText);
    tipLabel_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    showAgainBox_ = new QCheckBox("&Show tips at start-up", this);
    showAgainBox_->setObjectName("ShowAgain");
    // Each new window starts with the box ticked, so showAgain is true unless the user clears it.
    showAgainBox_->setChecked(true);

    auto* previous = new QPushButton("&Previous tip", this);
    previous->setObjectName("PreviousTip");
    auto* next = new QPushButton("&Next tip", this);
    next->setObjectName("NextTip");
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("CloseTips");
    close->setDefault(true);
    // Stepping back from tip 0 passes -1; showTip brings it into range.
    connect(previous, &QPushButton::clicked, this, [this] { showTip(current_ - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showTip(current_ + 1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showAgainBox_, 1);
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(tipLabel_, 1);
    layout->addLayout(buttons);

    // Comes after the widgets are made, because showTip writes to tipLabel_.
    showTip(firstTip);
}

bool TipsWindow::showAgain() const
{
    return showAgainBox_->isChecked();
}

void TipsWindow::showTip(int index)
{
    const int count = static_cast<int>(tips().size());
    // In C++ the remainder of a negative number is negative or zero, hence the added count and the
    // second remainder. With 10 tips, -1 gives -1, then 9, the last tip; 10 gives 0, then 10, then
    // 0, the first. A caller may therefore pass an ever-growing counter.
    current_ = ((index % count) + count) % count;
    tipLabel_->setText(tips()[current_]);
}

} // namespace extras
