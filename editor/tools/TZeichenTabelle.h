#pragma once
// The ASCII table: the 256 character codes with their characters (128 to 255 from the Windows
// code page), and the code of any key pressed while the window has the focus: the key's code
// first, then, when it types a character, that character's code.
#include "editor/tools/ShrinkingToolWindow.h"

class QLabel;
class ToolListBox;

class TZeichenTabelle : public ShrinkingToolWindow {
    Q_OBJECT
public:
    TZeichenTabelle(ToolWindowHost& host, QWidget* parent = nullptr);

    ToolListBox* ListBox1;
    QLabel* Panel1;

    // Fills the table, once per run.
    void FormActivate();
    // The caption and the panel's first text in the interface language.
    void UpdateLanguage(int language);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowKey(const QKeyEvent& event);
    bool filled_ = false;
};
