// A resource notebook in a plain frame, filled from a small fixture job: two
// EPS files (one in DOS form), a font, an image, an other-file and a job
// ticket, plus two text resources whose windows are plain panels.
#pragma once

#include "IDEServices.h"
#include "ModalAnswerer.h"
#include "notebook/ResourceListPanels.h"
#include "notebook/ResourceNotebook.h"
#include "TestUtil.h"
#include "ZORPResource.h"
#include "ZORPResourceType.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Records the notebook's view requests and answers them as told.
class RecordingNotebookObserver : public NotebookObserver {
public:
    bool NotifyViewResourceRequest(const wxString& path, bool override) override {
        requests.push_back(path + (override ? "!" : ""));
        return !refuse;
    }
    bool WouldViewResourceRequestBlock() override { return block; }
    std::vector<wxString> requests;
    bool refuse = false;
    bool block = false;
};

class ResourceListTest : public testing::Test {
protected:
    void SetUp() override {
        ZORPIDE() = ZORPIDEState();
        zorptest::ModalAnswerer::Get().Reset();
        config.reset(new wxFileConfig("zorptest", wxEmptyString, wxString(dir.Join("test.ini")), wxEmptyString,
                                      wxCONFIG_USE_LOCAL_FILE));
        ZORPIDE().config = config.get();
        frame = new wxFrame(nullptr, wxID_ANY, "lists", wxDefaultPosition, wxSize(600, 500));
        notebook = new ResourceNotebook(frame);
        frame->Show();
    }
    void TearDown() override {
        frame->Destroy();
        zorptest::Yield();
        resources.clear();
        ZORPIDE() = ZORPIDEState();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }

    wxString File(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.Join(name), std::ios::binary) << bytes;
        return wxString::FromUTF8(dir.Join(name));
    }
    // A resource of the kind for the file; a text kind gets a plain panel as
    // its window, as the job layer's text controls would.
    ZORPResource* Resource(const std::string& name, const std::string& bytes, int type) {
        wxString kind = ZORPResourceTypeToString(static_cast<ZORP_RESOURCE_TYPE>(
            type == ZORP_RESOURCE_JTK || type == ZORP_RESOURCE_SEG || type == ZORP_RESOURCE_JDT ? ZORP_RESOURCE_UNK
                                                                                                  : type));
        ZORPResource* resource = CreateZORPResource(nullptr, nullptr, config.get(), nullptr, kind, File(name, bytes));
        EXPECT_NE(resource, nullptr) << name;
        if (!resource) return nullptr;
        resource->m_type = type;
        if (type == ZORP_RESOURCE_SEG || type == ZORP_RESOURCE_JDT)
            resource->m_window = new wxPanel(notebook->GetParentWindow());
        resources.emplace_back(resource);
        return resource;
    }
    // The fixture job's resources in the layer's order.
    ArrayOfZORPResource FixtureJob() {
        Resource("b.eps", PlainEps(), ZORP_RESOURCE_EPS);
        Resource("form.seg", "%!\n", ZORP_RESOURCE_SEG);
        Resource("a.eps", DosEps(), ZORP_RESOURCE_EPS);
        Resource("f.pfa", "%!PS-AdobeFont-1.0: Courier\n/FontName /Courier def\n/FontType 1 def\n", ZORP_RESOURCE_FNT);
        Resource("pic.tif", std::string("II*\0\x08\0\0\0\0\0", 10), ZORP_RESOURCE_IMG);
        Resource("notes.bin", std::string("AB\tC\n\x7f\xe9\xff", 8), ZORP_RESOURCE_UNK);
        Resource("tick.jtk", "<jt/>", ZORP_RESOURCE_JTK);
        Resource("main.jdt", "%!\n", ZORP_RESOURCE_JDT);
        ArrayOfZORPResource list;
        for (auto& resource : resources) list.push_back(resource.get());
        return list;
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (size_t i = 0; i < notebook->GetPageCount(); ++i) titles.push_back(notebook->GetPageText(i).ToStdString());
        return titles;
    }
    static std::vector<std::string> Entries(ResourceListPanel* page) {
        std::vector<std::string> entries;
        for (unsigned i = 0; i < page->GetList()->GetCount(); ++i)
            entries.push_back(page->GetList()->GetString(i).ToStdString());
        return entries;
    }
    // Picks an entry as the user does: selection, then the list's event.
    static void Pick(ResourceListPanel* page, int entry) {
        page->GetList()->SetSelection(entry);
        wxCommandEvent event(wxEVT_LISTBOX, page->GetList()->GetId());
        event.SetInt(entry);
        event.SetEventObject(page->GetList());
        page->GetList()->ProcessWindowEvent(event);
    }
    std::string Path(const std::string& name) { return dir.Join(name); }

    static std::string PlainEps() {
        return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n\n%%Title: (b)\r\n%%EndComments\n%%Trailer\n";
    }
    // DOS EPS: 30-byte binary header pointing at the PostScript section.
    static std::string DosEps() {
        std::string ps = "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 1 2 3 4\r\n%%EndComments\r\n%%Page: 1 1\r\n";
        std::string head("\xC5\xD0\xD3\xC6", 4);
        const unsigned offset = 30, length = static_cast<unsigned>(ps.size());
        for (unsigned value : {offset, length, 0u, 0u, 0u, 0u}) {
            for (int i = 0; i < 4; ++i) head += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        head += std::string("\xFF\xFF", 2);
        return head + ps;
    }

    zorptest::TempDir dir;
    std::unique_ptr<wxFileConfig> config;
    std::vector<std::unique_ptr<ZORPResource>> resources;
    wxFrame* frame = nullptr;
    ResourceNotebook* notebook = nullptr;
    RecordingNotebookObserver observer;
};
