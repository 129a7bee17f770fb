#pragma once
// The mark receiver: every editor control reports each mark it adds or removes here. The one
// receiver, Callback(), passes breakpoint changes to the active editor page, which maps the
// line and tells the project controller.
#include <cstdint>
#include <functional>
#include <string>

class TxMarkReceiver {
public:
    virtual ~TxMarkReceiver() = default;
    virtual void xEditorMarkSet(int32_t kind, int32_t line, const std::string& filename) = 0;
    virtual void xEditorMarkCleared(int32_t kind, int32_t line, const std::string& filename) = 0;
};

// What the receiver needs of an editor page.
class TxMarkForwarder {
public:
    virtual ~TxMarkForwarder() = default;
    virtual void ForwardMarkSet(int32_t line, const std::string& filename) = 0;
    virtual void ForwardMarkCleared(int32_t line, const std::string& filename) = 0;
};

class TCallback : public TxMarkReceiver {
public:
    // The active editor page, or null while none is open (the pages window answers it).
    using ActivePageLookup = std::function<TxMarkForwarder*()>;
    void SetActivePageLookup(ActivePageLookup lookup) { activePage_ = std::move(lookup); }

    // Breakpoints (kind 2) go to the active page; everything else is dropped.
    void xEditorMarkSet(int32_t kind, int32_t line, const std::string& filename) override;
    void xEditorMarkCleared(int32_t kind, int32_t line, const std::string& filename) override;

private:
    TxMarkForwarder* activePage() const { return activePage_ ? activePage_() : nullptr; }
    ActivePageLookup activePage_;
};

// The one receiver of the workbench; InitGlobalCallback creates it at start-up.
void InitGlobalCallback();
TCallback& Callback();
