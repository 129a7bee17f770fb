#pragma once
// Where the routines that edit a form's Java source find it: the editor control of the page
// that holds <project directory>/<form>.java. The workbench looks among its editor pages.
#include <string>

class TxEditor;

class FormPages {
public:
    virtual ~FormPages() = default;
    // The editor control of the form's source page; null when no page holds it.
    virtual TxEditor* FormPage(const std::string& form) = 0;
};
