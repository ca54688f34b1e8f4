// The source pane and the resource notebook(s) of the main window.
#include "Frame.h"

#include "FillPanel.h"
#include "ResourceNotebook.h"
#include "ShellIds.h"

#include <wx/intl.h>
#include <wx/laywin.h>
#include <wx/notebook.h>

// With "new_notebook_behavior" the left pane holds an outer notebook with the
// pages "Project" (while a project is open) and "Resources" (the resource
// notebook); it stays hidden until the notebook is first filled.
void Frame::CreateNotebooks() {
    ZORPIDEState& ide = ZORPIDE();
    m_sourcePane = new FillPanel(GetPane(ID_PANE_SOURCE), "source");
    wxWindow* left = GetPane(ID_PANE_RESOURCES);
    if (NewNotebookBehavior(m_config)) {
        m_outerNotebook = new wxNotebook(left, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook");
        m_notebook = new ResourceNotebook(m_outerNotebook, ID_RESOURCE_NOTEBOOK, m_outerNotebook);
        m_outerNotebook->AddPage(m_notebook, _("Resources"), false);
        m_outerNotebook->Hide();
    } else {
        m_notebook = new ResourceNotebook(left, ID_RESOURCE_NOTEBOOK);
    }
    ide.notebook = m_notebook;
    ide.outerNotebook = m_outerNotebook;
}
