#include "ProjectTreeImages.h"

#include "ZORPImages.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

const char* const fixedNames[37] = {
    "node_project",    "node_cat_att",    "node_cat_res",    "node_cat_his",     "node_lsh_closed",
    "node_lsh_open",   "node_fsh_closed", "node_fsh_open",   "node_gsh_closed",  "node_gsh_open",
    "node_att_copy",   "node_att_name",   "node_att_ver",    "node_att_title",   "node_att_desc",
    "node_att_author", "node_att_key",    "node_mod_closed", "node_mod_open",    "node_mod_action",
    "node_his_add",    "node_his_remove", "node_his_modify", "node_his_move",    "node_his_acc",
    "node_his_dec",    "node_sub_0",      "node_sub_1",      "node_sub_2",       "node_sub_3",
    "node_sub_4",      "node_sub_5",      "node_sub_6",      "node_sub_7",       "node_sub_8",
    "node_sub_9",      "node_sub_N",
};

const char* const kinds[10] = {"unk", "mis", "jdt", "seg", "img", "frm", "dbm", "eps", "dat", "fnt"};
const char* const variants[7] = {"000", "001", "010", "011", "100", "101", "110"};

// What an image shows: a letter or sign in a colour on a small card, and
// the marks of an element's state.
struct Motif {
    wxString text;
    wxColour colour;
    bool folder = false;
    bool accelerated = false, usedBefore = false, usedNow = false;
};

Motif MotifOf(int index) {
    Motif m;
    m.colour = wxColour(0, 0, 128);
    if (index >= 37) {
        const int kind = (index - 37) % 10, variant = (index - 37) / 10;
        static const char* const letters[10] = {"?", "", "", "S", "~", "F", "", "E", "D", "f"};
        m.text = letters[kind];
        const char* bits = variants[variant];
        m.accelerated = bits[0] == '1';
        m.usedBefore = bits[1] == '1';
        m.usedNow = bits[2] == '1';
        return m;
    }
    if ((index >= 4 && index <= 9) || index == 17 || index == 18) {
        m.folder = true;
        m.colour = wxColour(224, 192, 0);
        return m;
    }
    static const char* const texts[37] = {"P", "i", "01", "C", "", "", "", "", "", "",
                                          "c", "i", "V", "T", "D", "A", "K", "", "", "v",
                                          "+", "-", "/", ">", "!", "@", "0", "1", "2", "3",
                                          "4", "5", "6", "7", "8", "9", "--"};
    m.text = texts[index];
    if (index >= 26) m.colour = wxColour(0, 0, 0);
    if (index == 24) m.colour = wxColour(224, 160, 0);
    if (index == 25) m.colour = wxColour(128, 128, 128);
    return m;
}

wxImage Draw(int index) {
    const Motif m = MotifOf(index);
    wxBitmap bitmap(30, 17, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        if (m.folder) {
            dc.SetPen(wxPen(wxColour(128, 96, 0)));
            dc.SetBrush(wxBrush(m.colour));
            dc.DrawRectangle(1, 4, 14, 10);
            dc.DrawRectangle(1, 2, 6, 3);
        } else {
            dc.SetPen(wxPen(wxColour(64, 64, 64)));
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(2, 1, 12, 15);
            dc.SetFont(wxFont(wxFontInfo(7).Family(wxFONTFAMILY_SWISS).Bold()));
            dc.SetTextForeground(m.colour);
            const wxSize extent = dc.GetTextExtent(m.text);
            dc.DrawText(m.text, 8 - extent.x / 2, 8 - extent.y / 2);
        }
        if (m.accelerated) {
            dc.SetPen(wxPen(wxColour(224, 160, 0), 2));
            dc.DrawLine(12, 0, 9, 8);
            dc.DrawLine(9, 8, 13, 8);
            dc.DrawLine(13, 8, 10, 16);
        }
        if (m.usedNow || m.usedBefore) {
            dc.SetPen(wxPen(wxColour(0, 0, 255), m.usedNow ? 3 : 1));
            dc.DrawLine(17, 9, 20, 13);
            dc.DrawLine(20, 13, 27, 3);
        }
    }
    return bitmap.ConvertToImage();
}

}  // namespace

wxString ProjectTreeImageName(int index) {
    if (index < 0 || index >= ProjectTreeImageCount) return wxString();
    if (index < 37) return fixedNames[index];
    return wxString::Format("node_res_%s_%s", kinds[(index - 37) % 10], variants[(index - 37) / 10]);
}

void RegisterProjectTreeImages() {
    for (int index = 0; index < ProjectTreeImageCount; ++index) {
        const wxString name = ProjectTreeImageName(index);
        if (!ZORPHasImage(name)) ZORPRegisterImage(name, [index] { return Draw(index); });
    }
}
