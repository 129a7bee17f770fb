#pragma once
// The menu items and speed buttons one concern of the workbench answers, by component name.
// Each concern (files, projects, build, run, debugger, options, tools) fills a table of its own;
// the main window only routes a name to the table that has it.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace workbench {

class CommandTable {
public:
    using Handler = std::function<void()>;

    CommandTable() = default;
    CommandTable(std::initializer_list<std::pair<const std::string, Handler>> entries) : handlers_(entries) {}

    void add(std::string name, Handler handler) { handlers_.insert_or_assign(std::move(name), std::move(handler)); }
    bool has(std::string_view name) const { return handlers_.find(name) != handlers_.end(); }

    // Runs the handler of the name; false when the table has no such name.
    bool run(std::string_view name) const
    {
        const auto found = handlers_.find(name);
        if (found == handlers_.end())
            return false;
        found->second();
        return true;
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& entry : handlers_)
            result.push_back(entry.first);
        return result;
    }

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

// The tables of all concerns, asked in the order they were added.
class CommandRouter {
public:
    void add(const CommandTable& table) { tables_.push_back(&table); }

    bool run(std::string_view name) const
    {
        for (const CommandTable* table : tables_)
            if (table->run(name))
                return true;
        return false;
    }

    bool has(std::string_view name) const
    {
        for (const CommandTable* table : tables_)
            if (table->has(name))
                return true;
        return false;
    }

private:
    std::vector<const CommandTable*> tables_;
};

} // namespace workbench
