#pragma once
// A window "JAVAC Compiler output" with the output pane, for compiling pages while no project
// controller is part of the program. The project controller's own form takes its place; both
// show javac's messages in an editor control whose clicked lines lead to the source.
#include "workbench/Build/CompileController.h"

#include <QWidget>

#include <functional>

class TxEditorWidget;

namespace build {

class CompilerOutputWindow : public QWidget, public CompilerOutput {
    Q_OBJECT
public:
    explicit CompilerOutputWindow(QWidget* parent = nullptr);

    TxEditorWidget* OutputEditor;

    // A line of the pane was clicked (the line, from 0).
    std::function<void(int32_t line)> OnLineClicked;
    // The window was shown (true) or hidden (false): its window-bar button and menu item follow.
    std::function<void(bool shown)> OnShownChanged;

    TxEditor& Pane() override;
    void ShowOutput() override;
    void HideOutput() override;
    bool OutputVisible() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace build
