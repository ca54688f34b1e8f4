// The resource-name checks of the form, call, run and start-mode dialogs,
// without a window: the balance check, the names a command will name, and
// adding the missing ones to the open project.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>

class EditRequest;
class ZORPProject;

// "'( )'", "'{ }'" or "'[ ]'" for the first pair whose counts differ (escaped
// parentheses not counted); empty when all pair up.
wxString FindUnbalancedPair(const wxString& text);
// Whole-text match with "*" for any run of characters, case-sensitive.
bool MatchesStarPattern(const wxString& text, const wxString& pattern);
// One operand, or one literal string.
bool IsInterpretableName(EditRequest& request, const wxString& text);
// The word before RUN in an in-line definition.
wxString InlineRunName(const wxString& text);

struct ResourceNameFields {
    wxString first, second;
    bool twoJdts = false;
};
enum class ResourceNameResult { Ok, FirstEmpty, SecondEmpty };
// The check list ("name" or "name|kind") of the dialog's fields.
ResourceNameResult BuildResourceCheckList(EditRequest& request, int dialogId, const ResourceNameFields& fields,
                                          wxArrayString& checkList);

// What the check needs of the project, so that it runs without one.
class ResourceProject {
public:
    virtual ~ResourceProject() = default;
    virtual bool Contains(const wxString& name) = 0;
    virtual void Add(const wxString& name, const wxString& path, const wxString& kind, bool accelerate) = 0;
    virtual bool AllowAcceleratedForms() = 0;
};
// Over a ZORPProject.
std::unique_ptr<ResourceProject> MakeResourceProject(ZORPProject* project);

// Adds the missing names of the list; false when the project did not take
// one. `accelerationEnabled` is the configuration's switch.
bool AddMissingResources(EditRequest& request, const wxArrayString& checkList, const wxArrayString& candidatePaths,
                         ResourceProject& project, bool accelerationEnabled);
