// XML-processing definition blocks without a window: the nodes read from a
// BEGINXPD ... ENDXPD block (or one BTA/BTS definition), a definition's
// contents split into its three parts and composed back, and the nodes
// written as text. Texts are byte strings of the source.
#pragma once

#include <wx/string.h>

#include <vector>

struct XpdNode {
    enum Kind { Root, Block, Definition, Line, End };
    Kind kind = Line;
    wxString label;
    // A definition's data: its contents and the text between path and
    // contents. A definition with neither has no data.
    bool hasData = false;
    wxString contents, separator;
    std::vector<XpdNode> children;
};

struct XpdBlock {
    // The top level: a root (holding the block node and the end node) or the
    // single definition read.
    std::vector<XpdNode> top;
    // The text replaced: [start, end).
    int start = 0, end = 0;
    // The line end read after the last ETA/ETS; empty when none was read.
    wxString lineEnd;
    bool HasBlock() const { return !top.empty() && top[0].kind == XpdNode::Root && !top[0].children.empty(); }
};

// Reads the block or definition whose keyword starts at `keywordPos`.
XpdBlock ReadXpdBlock(const wxString& text, int keywordPos);

// The node tree an insert starts from; it replaces nothing.
XpdBlock InsertedXpdBlock(const wxString& keyword, int position);

// Normalises one part of a definition's contents into a procedure (a BTS
// string stays as it is); true when the part held a line break.
bool EnsureBraces(wxString& part, const wxString& label);

// The contents composed from the three pages' texts.
wxString ComposeXpdContents(const wxString& p1, const wxString& p2, const wxString& p3, const wxString& label);

// The three parts of a definition's contents (empty when absent).
void SplitXpdContents(const wxString& contents, wxString parts[3]);

// Appends `nodes[from]`, its following siblings and all their descendants.
void WriteXpdItems(const std::vector<XpdNode>& nodes, size_t from, wxString& out, const wxString& lineEnd);

// The text an OK writes for a block: from the block node (or the single
// definition), trimmed at the right.
wxString WriteXpdBlock(const XpdBlock& block, const wxString& fallbackLineEnd);
