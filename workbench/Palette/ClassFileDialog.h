#pragma once
// The open dialog of the bean classes: "Class files (*.class)", starting in userlib. Tests
// script it.
#include <string>

class QWidget;

namespace workbench {

class ClassFileDialog {
public:
    virtual ~ClassFileDialog() = default;
    // The chosen class file; empty when cancelled.
    virtual std::string ChooseClassFile(const std::string& userlib) = 0;
};

class QtClassFileDialog : public ClassFileDialog {
public:
    explicit QtClassFileDialog(QWidget* owner) : owner_(owner) {}
    std::string ChooseClassFile(const std::string& userlib) override;

private:
    QWidget* owner_;
};

} // namespace workbench
