/*
 * A plain notebook for result pages that adds only a parent pointer.
 */
#include "OutputView.h"

OutputView::OutputView(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxNotebook(parent, id, pos, size, style, "notebook"), m_parent(parent) {}
