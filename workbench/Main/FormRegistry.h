#pragma once
// The program's forms, created in the start-up order and freed in reverse. A form whose window
// is not part of the program yet is recorded as such instead of being created.
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace workbench {

class FormRegistry {
public:
    using Factory = std::function<QWidget*()>;

    ~FormRegistry();

    void registerForm(const std::string& className, Factory factory);
    // Creates the form when its class is registered; otherwise records its name (notBuilt).
    void create(const std::string& className);
    // Frees the created forms, the last created first.
    void freeAll();

    QWidget* form(const std::string& className) const;
    const std::vector<std::string>& created() const { return createdNames_; }
    const std::vector<std::string>& notBuilt() const { return notBuilt_; }

private:
    std::map<std::string, Factory> factories_;
    std::vector<std::string> createdNames_;
    std::vector<QWidget*> forms_;
    std::vector<std::string> notBuilt_;
};

} // namespace workbench
