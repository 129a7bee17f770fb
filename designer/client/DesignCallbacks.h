#pragma once
// What the designer's callbacks come to: the form controller, the form description store and
// the code removal. The visual-form client splits each callback into its tokens and calls one
// of these; the defaults do nothing.
#include <string>

class DesignCallbacks {
public:
    virtual ~DesignCallbacks() = default;
    // The current form and object (TVisualdata) changed: callbacks 0 and 1.
    virtual void UpdateObjectList() {}
    // Callback 2: the user placed an object.
    virtual void ObjectCreated(const std::string& /*form*/, const std::string& /*owner*/, const std::string& /*cls*/,
                               const std::string& /*name*/, const std::string& /*left*/, const std::string& /*top*/,
                               const std::string& /*width*/, const std::string& /*height*/) {}
    // Callback 3: an object, or the form itself, is gone from the designer.
    virtual void ObjectDeleted(const std::string& /*form*/, const std::string& /*name*/) {}
    // Callback 4: moved or resized.
    virtual void ObjectMoved(const std::string& /*form*/, const std::string& /*name*/, const std::string& /*left*/,
                             const std::string& /*top*/, const std::string& /*width*/, const std::string& /*height*/) {}
    // Callback 5 with other than six tokens: the object's generated code goes.
    virtual void RemoveObjectCode(const std::string& /*form*/, const std::string& /*cls*/, const std::string& /*name*/) {}
    // Callbacks 5 (six tokens) to 8: a bean's description.
    virtual void AddBeanProperty(const std::string& /*form*/, const std::string& /*ignored*/, const std::string& /*name*/,
                                 const std::string& /*type*/, const std::string& /*property*/, const std::string& /*value*/) {}
    virtual void AddBeanMethod(const std::string& /*form*/, const std::string& /*ignored*/, const std::string& /*name*/,
                               const std::string& /*method*/) {}
    virtual void AddBeanListener(const std::string& /*form*/, const std::string& /*ignored*/, const std::string& /*name*/,
                                 const std::string& /*kind*/) {}
    virtual void AddBeanEvent(const std::string& /*form*/, const std::string& /*ignored*/, const std::string& /*name*/,
                              const std::string& /*kind*/, const std::string& /*event*/) {}
};
