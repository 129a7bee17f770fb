#pragma once
// The list of an inspector row (colours, alignments, font names and styles): an edit field with a
// sorted drop-down list. Choosing an entry or Enter applies; typing alone does not.
#include <QComboBox>

#include <string>
#include <vector>

class TIPanel;

class TICombobox : public QComboBox {
    Q_OBJECT
public:
    TICombobox(TIPanel* row, const std::string& property, const std::vector<std::string>& entries);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TIPanel* row_;
};
