#pragma once
// The entries of a list or menu tree of a design object, kept as keys of its value section:
// entry i of the top level under <prefix>i, the entries below an entry with key K under K0,
// K1, ..., a level ending at the first empty value. A position of ten or more would share its
// key with the first entries of the level below (Items10 is also the first entry under Items1),
// so a level keeps at most ten entries.
#include "designer/store/ObjectStore.h"

#include <functional>
#include <string>
#include <vector>

namespace valueeditors {

inline constexpr int MaxLevelEntries = 10;

// What runs between the user's OK and the storing of the entries (empty: nothing); false keeps
// the entries stored so far.
using BeforeStoring = std::function<bool()>;

struct ItemNode {
    std::string Text;
    std::vector<ItemNode> Children;
    bool operator==(const ItemNode&) const = default;
};

struct ItemOwner {
    std::string Form;
    std::string Class;
    std::string Name;
    std::string Type;   // "Items"
    std::string Prefix; // "Items"
};

// The stored tree below the prefix, at most ten entries a level.
std::vector<ItemNode> LoadItemTree(const ObjectStore& store, const ItemOwner& owner);
// The top level alone.
std::vector<std::string> LoadItemList(const ObjectStore& store, const ItemOwner& owner);

// Erases the object's whole entry tree and stores the new one. Entries without text are left out
// with everything below them, and each level keeps its first ten entries.
void SaveItemTree(const ObjectStore& store, const ItemOwner& owner, const std::vector<ItemNode>& tree);
// The same for a flat list: empty lines are left out, ten entries at most.
void SaveItemList(const ObjectStore& store, const ItemOwner& owner, const std::vector<std::string>& lines);

} // namespace valueeditors
