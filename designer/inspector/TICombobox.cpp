/*
 * Shows a fixed list with an editable field and tells its row when a choice is to be applied. That
 * happens by picking an entry or by Enter in the field, and both end in the row's ComboChange.
 */
#include "designer/inspector/TICombobox.h"

#include "designer/inspector/TIEdit.h"
#include "designer/inspector/TIPanel.h"

#include <QKeyEvent>
#include <QLineEdit>

TICombobox::TICombobox(TIPanel* row, const std::string& property, const std::vector<std::string>& entries)
    : QComboBox(row), row_(row)
{
    setObjectName(QString::fromStdString(property));
    setGeometry(86, 4, 85, 20);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Without this Qt would complete typed text to a matching entry.
    setCompleter(nullptr);
    for (const std::string& entry : entries)
        addItem(QString::fromStdString(entry));
    // Adding entries selects the first one; the field has to stay empty until the row loads its
    // value.
    setCurrentIndex(-1);
    ShowFocus(*this, false);
    // Keys typed in an editable combo box reach its line edit, so they are caught there.
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this] { row_->ComboChange(); });
}

bool TICombobox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            row_->ComboChange();
            // Enter ends here, or QComboBox would handle it as well.
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void TICombobox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    ShowFocus(*this, true);
}

void TICombobox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    ShowFocus(*this, false);
}
