#pragma once
// The find-procedure window: lists the lines of one editor page that hold "public", sorted, and
// shows the chosen one at the top of the page. It follows the active page and forgets a page
// that closes: its list empties and "&Go" does nothing until it is given a page again.
#include "editor/tools/ShrinkingToolWindow.h"

#include "editor/pages/TEditor.h"

#include <QPointer>

class QPushButton;
class TTabform;
class ToolListBox;

class TFindprocedure : public ShrinkingToolWindow {
    Q_OBJECT
public:
    TFindprocedure(ToolWindowHost& host, QWidget* parent = nullptr);

    void SetTabform(TTabform* tabform);

    ToolListBox* ListBox1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Hides the window when it is shown; otherwise lists the page and shows it.
    void Toggle(TEditor* page);
    // Remembers the page (null: none) and lists its lines anew.
    void UpdateList(TEditor* page);
    void OKBtnClick();
    void CancelBtnClick();

    TEditor* Page() const { return page_; }
    int32_t LastLine() const { return lastLine_; } // the line gone to last, -1 after each refill

protected:
    bool event(QEvent* event) override;

private:
    QPointer<TEditor> page_;
    int32_t lastLine_ = -1;
};
