#pragma once
// The list of a tool window: sorted without case when asked (as the window library's sorted
// lists were), and an entry is chosen by a click on it or by Enter, never by the arrow keys,
// which only move the selection.
#include <QListWidget>

#include <string>
#include <vector>

class ToolListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ToolListBox(QWidget* parent, bool sorted);

    // Adds an entry at its place (the end for an unsorted list); returns its row.
    int AddEntry(const QString& text);
    // Removes every entry.
    void Clear();
    // Replaces the entries (put in order for a sorted list).
    void SetEntries(std::vector<std::u32string> entries);
    // The entries in the list's order.
    std::vector<std::u32string> Entries() const;
    // The selected entry's row, -1 when none is selected.
    int SelectedRow() const;
    void SelectRow(int row);

signals:
    void EntryChosen(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool sorted_;
    QListWidgetItem* pressed_ = nullptr;
};
