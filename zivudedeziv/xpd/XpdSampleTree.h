// The sample XML document of the XPD dialog without a window: its items as
// the XML tree shows them, and the match of a selected item's tag path
// against the definitions' paths. Labels are byte strings of the sample.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

struct XmlSampleItem {
    wxString label;
    // Index of the parent item, -1 for the root.
    int parent = -1;
};

// The items of a sample in tree order (item 0 is the root, labelled with the
// declaration). Everything before the first "<" is dropped; a text without
// "<" gives the root alone. Filling needs no recursion.
std::vector<XmlSampleItem> FillXmlSample(const wxString& sample);

// The labels from a selected item up to the root (the selected one first).
wxArrayString XmlItemPath(const std::vector<XmlSampleItem>& items, int selected);

// The definition a selected XML item selects: `path` is XmlItemPath of the
// item, `labels` the XPD nodes at the block's first level. The index of the
// matching node, else of the first wildcard definition, else -1.
int MatchXpdDefinition(const wxArrayString& path, const wxArrayString& labels);

// The default path of a new definition for the selected XML item ("" when
// nothing is selected): "/rec^name" for name below rec below doc.
wxString DefaultXpdPath(const wxArrayString& path);
