// The payload of a tree item: one text (the page-definition tree), or a
// command's keyword token with its operand text (the job-ticket tree). The
// tree owns it; it is destroyed with its item.
#pragma once

#include "ZORPToken.h"

#include <wx/string.h>
#include <wx/treebase.h>

class MyTreeItemData : public wxTreeItemData {
public:
    explicit MyTreeItemData(const wxString& text) : m_text(text) {}
    MyTreeItemData(const ZORPToken& token, const wxString& operands) : m_token(token), m_operands(operands) {}

    const wxString& GetText() const { return m_text; }
    ZORPToken GetToken() const { return m_token; }
    const wxString& GetOperands() const { return m_operands; }

private:
    wxString m_text;
    ZORPToken m_token;
    wxString m_operands;
};
