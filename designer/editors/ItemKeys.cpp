/*
 * Turns a tree of entries into numbered values of a design object and back, by recursion in which
 * the key of an entry serves as the prefix of the level below. A flat list takes the same path as
 * a tree of one level. Saving erases the old entries before it writes the new ones.
 */
#include "designer/editors/ItemKeys.h"

namespace valueeditors {

namespace {

std::vector<ItemNode> loadLevel(const ObjectStore& store, const ItemOwner& owner, const std::string& prefix, bool deep)
{
    std::vector<ItemNode> level;
    for (int i = 0; i < MaxLevelEntries; ++i) {
        const std::string key = prefix + std::to_string(i);
        std::string value = store.PropertyValue(owner.Form, owner.Class, owner.Name, key, owner.Type);
        if (value.empty())
            break;
        ItemNode node{std::move(value), {}};
        if (deep)
            node.Children = loadLevel(store, owner, key, true);
        level.push_back(std::move(node));
    }
    return level;
}

void saveLevel(const ObjectStore& store, const ItemOwner& owner, const std::string& prefix,
               const std::vector<ItemNode>& level)
{
    // Counts the entries written, not those seen, because a gap in the numbers would end the level
    // on loading: File, an empty text and Edit are stored as entries 0 and 1.
    int position = 0;
    for (const ItemNode& node : level) {
        if (node.Text.empty())
            continue;
        if (position == MaxLevelEntries)
            return;
        const std::string key = prefix + std::to_string(position++);
        store.WriteValue(owner.Form, owner.Name, key, node.Text);
        saveLevel(store, owner, key, node.Children);
    }
}

} // namespace

std::vector<ItemNode> LoadItemTree(const ObjectStore& store, const ItemOwner& owner)
{
    return loadLevel(store, owner, owner.Prefix, true);
}

std::vector<std::string> LoadItemList(const ObjectStore& store, const ItemOwner& owner)
{
    std::vector<std::string> lines;
    for (ItemNode& node : loadLevel(store, owner, owner.Prefix, false))
        lines.push_back(std::move(node.Text));
    return lines;
}

void SaveItemTree(const ObjectStore& store, const ItemOwner& owner, const std::vector<ItemNode>& tree)
{
    // The old keys must go first: when three entries become two, a leftover third key would be
    // read back as an entry.
    store.EraseItems(owner.Form, owner.Class, owner.Name, owner.Prefix);
    saveLevel(store, owner, owner.Prefix, tree);
}

void SaveItemList(const ObjectStore& store, const ItemOwner& owner, const std::vector<std::string>& lines)
{
    std::vector<ItemNode> level;
    for (const std::string& line : lines)
        level.push_back({line, {}});
    SaveItemTree(store, owner, level);
}

} // namespace valueeditors
