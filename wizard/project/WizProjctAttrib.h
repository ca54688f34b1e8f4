// The three pages of optional project attributes: author and title, version
// and description, keywords and copyright (with a copyright template file).
// Each shows what the project holds and copies the texts into the project
// settings when the user moves forward.
#pragma once

#include "stepwise/IdeWizardPage.h"

class wxButton;
class wxTextCtrl;

namespace zorpwiz {

enum ProjectAttributeIds {
    WizAuthorFieldId = 1091,
    WizTitleFieldId = 1092,
    WizVersionFieldId = 1093,
    WizDescriptionFieldId = 1094,
    WizKeywordsFieldId = 1095,
    WizCopyrightFieldId = 1096,
    WizTemplateCheckId = 1097,
    WizTemplateBrowseId = 1098,
    WizTemplatePathId = 1099,
};

// One attribute field: label, id, tool tip format, and the answer it fills.
struct AttributeField {
    wxString label;
    int id;
    wxString toolTip;  // with one %s for the length note
    wxString initial;
    wxString ProjectSettings::*answer;
};

// Two labelled multi-line fields; forward copies them into their answers.
class WizProjctAttribPage : public IdeWizardPage {
public:
    wxTextCtrl* GetFirstField() const { return m_fields[0]; }
    wxTextCtrl* GetSecondField() const { return m_fields[1]; }

protected:
    WizProjctAttribPage(IdeWizard* wizard, int kind, const AttributeField& first, const AttributeField& second,
                        double heightInChars, const wxString& lengthNote);
    virtual void OnForward() {}

    wxString m_values[2];
    wxTextCtrl* m_fields[2] = {nullptr, nullptr};
    wxString ProjectSettings::*m_answers[2];

private:
    void OnPageChanging(wxWizardEvent& event);
};

class WizProjctAttrib1 : public WizProjctAttribPage {
public:
    WizProjctAttrib1(IdeWizard* wizard, int kind);

protected:
    void OnForward() override;
};

class WizProjctAttrib2 : public WizProjctAttribPage {
public:
    WizProjctAttrib2(IdeWizard* wizard, int kind);
};

class WizProjctAttrib3 : public WizProjctAttribPage {
public:
    WizProjctAttrib3(IdeWizard* wizard, int kind);
    ~WizProjctAttrib3() override;

    const wxString& GetTemplatePath() const { return m_templatePath; }
    // Takes a chosen template file as Browse does after its dialog's OK.
    void UseTemplateFile(const wxString& path);

private:
    void OnTemplateCheck(wxCommandEvent& event);
    void OnTemplatePathText(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);

    wxString m_templatePath;
    WizCheckBox* m_templateCheck = nullptr;
    wxTextCtrl* m_templateField = nullptr;
    wxButton* m_browse = nullptr;
};

}  // namespace zorpwiz
