#pragma once
// The commands the form controller sends to the designer, as the visual-form client sends them.
#include <string>

class DesignCommands {
public:
    virtual ~DesignCommands() = default;
    virtual void CreateObject(const std::string& form, const std::string& cls, const std::string& name) = 0;
    // A bean: its class and the directory it comes from travel with its name.
    virtual void CreateBean(const std::string& form, const std::string& name, const std::string& beanName,
                            const std::string& beanDir) = 0;
    virtual void SetProperty(const std::string& form, const std::string& cls, const std::string& object,
                             const std::string& property, const std::string& value) = 0;
    // An empty form means the current one.
    virtual void SelectObject(const std::string& form, const std::string& cls, const std::string& name) = 0;
    virtual void DeleteObject(const std::string& form, const std::string& cls, const std::string& name) = 0;
    virtual void SetLoading(const std::string& form, bool loading) = 0;
    virtual void SerializeBean(const std::string& form, const std::string& cls, const std::string& name,
                               const std::string& file) = 0;
    virtual void ShowForm() = 0;
};
