/*
 * Flattens an XML sample into a list of labelled items linked by parent index, then relates a
 * chosen item to definition paths. FillXmlSample builds the list, and XmlItemPath walks the parent
 * links from an item up to the root. MatchXpdDefinition and DefaultXpdPath both take that path,
 * selected label first and root last, and treat its last entry as the root rather than an element.
 */
#include "XpdSampleTree.h"

#include "XMLToken.h"
#include "XMLTokenIterator.h"

namespace {

// Start and end tags, character data, other leaves and CDATA bounds.
constexpr unsigned kMask = 2 | 4 | 8 | 128 | 512 | 1024;

// Returns an index because it stays valid while the vector grows, which a pointer or reference
// would not.
int Add(std::vector<XmlSampleItem>& items, int parent, const wxString& label) {
    items.push_back({label, parent});
    return int(items.size()) - 1;
}

// Gives "name" for "<name>Bob</name>", and an empty string for a label without "<", such as plain
// character data.
wxString TagOf(const wxString& label) {
    const int lt = label.Find('<');
    if (lt == wxNOT_FOUND) return wxString();
    wxString tag = label.Mid(size_t(lt) + 1).BeforeFirst('>');
    if (tag.StartsWith("/")) tag.Remove(0, 1);
    // An empty element's label "<e />" names the element e.
    if (tag.EndsWith(" /")) tag.RemoveLast(2);
    return tag;
}

}  // namespace

std::vector<XmlSampleItem> FillXmlSample(const wxString& sample) {
    std::vector<XmlSampleItem> items;
    const int lt = sample.Find('<');
    const wxString text = lt == wxNOT_FOUND ? wxString() : sample.Mid(size_t(lt));
    // The declaration is looked up without taking anything from the
    // iterator that fills the tree.
    wxString declaration;
    {
        XMLTokenIterator look(text, XMLToken::ALL_TYPES);
        if (look.HasMoreTokensForward(1)) declaration = look.GetNextToken(1).GetLexeme();
    }
    Add(items, -1, "<?xml " + declaration + " ?>");
    if (text.empty()) return items;

    XMLTokenIterator it(text, XMLToken::ALL_TYPES);
    // The stack of open elements, starting with item 0, so back() is the parent for the next item.
    std::vector<int> parents{0};
    while (it.HasMoreTokensForward(kMask)) {
        const XMLToken t = it.GetNextToken(kMask);
        const int parent = parents.back();
        const wxString lexeme = t.GetLexeme();
        switch (t.GetType()) {
            case 128: Add(items, parent, lexeme); break;
            case 8: {
                wxString s = lexeme;
                s.Replace("\n", " ");
                s.Replace("\r", " ");
                s.Replace("\t", " ");
                // Whitespace between tags, such as indentation, gets no item.
                if (!s.Strip(wxString::both).empty()) Add(items, parent, s);
                break;
            }
            // Gathers the section into one label; if the input ends before the closing bound, no
            // item is added.
            case 512: {
                wxString label = "<![CDATA[";
                bool closed = false;
                while (it.HasMoreTokensForward(kMask)) {
                    const XMLToken x = it.GetNextToken(kMask);
                    if (x.GetType() == 1024) {
                        closed = true;
                        break;
                    }
                    label << x.GetLexeme();
                }
                if (closed) Add(items, parent, label + "]]>");
                break;
            }
            case 2: {
                // The next token decides the shape: "<name>Bob</name>" becomes a single item and
                // its end tag is consumed here, so nothing is pushed. An element followed by a
                // start tag is pushed, and its own end tag pops it later.
                const unsigned next = it.LookAheadNextToken(kMask).GetType();
                if (next == 8) {
                    const wxString body = it.GetNextToken(XMLToken::ALL_TYPES).GetLexeme();
                    if (it.LookAheadNextToken(kMask).GetType() == 2) {
                        parents.push_back(Add(items, parent, "<" + lexeme + ">"));
                    } else {
                        const wxString close = it.GetNextToken(XMLToken::ALL_TYPES).GetLexeme();
                        Add(items, parent, "<" + lexeme + ">" + body + "</" + close + ">");
                    }
                } else if (next == 4) {
                    Add(items, parent, "<" + it.GetNextToken(XMLToken::ALL_TYPES).GetLexeme() + " />");
                } else {
                    parents.push_back(Add(items, parent, "<" + lexeme + ">"));
                }
                break;
            }
            case 4:
                // The end tag closing the root's level ends the filling.
                if (parents.size() == 1) return items;
                parents.pop_back();
                break;
            default: break;
        }
    }
    return items;
}

wxArrayString XmlItemPath(const std::vector<XmlSampleItem>& items, int selected) {
    wxArrayString path;
    // The size check ends the walk even if the parent links form a cycle; an index out of range
    // gives an empty path.
    for (int i = selected; i >= 0 && size_t(i) < items.size() && path.size() <= items.size(); i = items[size_t(i)].parent)
        path.Add(items[size_t(i)].label);
    return path;
}

// Tries the shortest path first: for name below rec below doc it looks for "name", "rec^name",
// then "doc^rec^name". The first exact match wins, and the wildcard counts only after every length
// has failed.
int MatchXpdDefinition(const wxArrayString& path, const wxArrayString& labels) {
    if (path.empty()) return -1;
    int wildcard = -1;
    wxString search = TagOf(path[0]);
    for (size_t i = 0; i + 1 < path.size();) {
        for (size_t n = 0; n < labels.size(); ++n) {
            // Only definitions have a path; comment and blank lines never match.
            if (!labels[n].Contains("/")) continue;
            wxString name = labels[n].AfterFirst('/');
            for (const char* blank : {" ", "\t", "\r", "\n"}) name.Replace(blank, "");
            if (wildcard < 0 && name.StartsWith("*")) wildcard = int(n);
            if (name == search) return int(n);
        }
        if (++i + 1 >= path.size()) break;
        search = TagOf(path[i]) + "^" + search;
    }
    return wildcard;
}

wxString DefaultXpdPath(const wxArrayString& path) {
    if (path.empty()) return wxString();
    // Cuts "<name>Bob</name>" down to "<name>", so the element's text stays out of the path.
    wxString s = path[0].BeforeFirst('>') + ">";
    for (size_t i = 1; i + 1 < path.size(); ++i)
        if (!path[i].Contains("?xml version=")) s.Prepend(path[i]);
    // Drops the outermost element unless it is the only one: "<doc><rec><name>" becomes
    // "<rec><name>", then "rec^name^", and the last "^" is removed.
    if (s.Freq('>') > 1) s = s.AfterFirst('>');
    s.Replace("<", "");
    s.Replace(">", "^");
    if (!s.empty()) s.RemoveLast();
    return "/" + s;
}
