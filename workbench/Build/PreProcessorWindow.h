#pragma once
// The window "PreProcessor output": every log and error line of the preprocessor. Hidden at
// start; it shows itself at the first error of a run and stays until the user closes it.
#include "workbench/Build/TPreProcessor.h"

#include <QWidget>

class QFrame;
class QPlainTextEdit;

namespace build {

class PreProcessorWindow : public QWidget, public PreprocessorLog {
    Q_OBJECT
public:
    explicit PreProcessorWindow(QWidget* parent = nullptr);

    QPlainTextEdit* Out;
    QFrame* Panel1;
    QFrame* Bevel1;

    void Clear() override;
    void Log(const std::string& text) override;
    void Error(const std::string& text) override;
    // Hides the window when it is shown, shows it otherwise.
    void Toggle();
    std::vector<std::string> Lines() const;
};

} // namespace build
