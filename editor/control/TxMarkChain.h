#pragma once
// The marks of one kind: a pointer chain of line numbers in the order the marks were added.
// The chain holds the numbers; this wrapper owns them.
#include "editor/control/TxEditor.h"

class TxEditor::MarkChain {
public:
    MarkChain() = default;
    ~MarkChain() { Clear(); }
    MarkChain(const MarkChain&) = delete;
    MarkChain& operator=(const MarkChain&) = delete;

    int32_t Count() const { return chain_.Count(); }
    int32_t Line(int32_t n) const { return *chain_.Get(n); }
    void SetLine(int32_t n, int32_t line) { *chain_.Get(n) = line; }
    void Add(int32_t line) { chain_.Add(new int32_t(line)); }

    int32_t IndexOf(int32_t line) const
    {
        for (int32_t n = 0; n < Count(); ++n)
            if (Line(n) == line)
                return n;
        return -1;
    }

    void Remove(int32_t n)
    {
        delete chain_.Get(n);
        chain_.Remove(n);
    }

    void Clear()
    {
        for (int32_t n = 0; n < Count(); ++n)
            delete chain_.Get(n);
        chain_.Clear();
    }

private:
    TPointerChain<int32_t> chain_;
};
