/*
 * Makes forms by class name through registered factories and deletes them in reverse. forms_ and
 * createdNames_ run in parallel, one index for one form, so they must grow and shrink together.
 */
#include "workbench/Main/FormRegistry.h"

#include <algorithm>

namespace workbench {

FormRegistry::~FormRegistry()
{
    freeAll();
}

void FormRegistry::registerForm(const std::string& className, Factory factory)
{
    factories_[className] = std::move(factory);
}

void FormRegistry::create(const std::string& className)
{
    const auto factory = factories_.find(className);
    if (factory == factories_.end()) {
        notBuilt_.push_back(className);
        return;
    }
    // The factory runs before either list grows, so one that throws leaves both as they were.
    forms_.push_back(factory->second());
    createdNames_.push_back(className);
}

void FormRegistry::freeAll()
{
    while (!forms_.empty()) {
        delete forms_.back();
        forms_.pop_back();
        createdNames_.pop_back();
    }
}

QWidget* FormRegistry::form(const std::string& className) const
{
    const auto found = std::find(createdNames_.begin(), createdNames_.end(), className);
    return found == createdNames_.end() ? nullptr : forms_[static_cast<size_t>(found - createdNames_.begin())];
}

} // namespace workbench
