// The file writers of the step-by-step wizard: each writes one file of the
// job from the held settings blocks, reports its failure in a message and
// remembers the files it created, so that a failed Finish can take them away
// again without touching files that were there before.
#pragma once

#include "WizJobTexts.h"
#include "settings/WizProjectSettings.h"
#include "settings/WizSettings.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>

#include <functional>
#include <vector>

class ZORPProject;

namespace zorpwiz {

// What one writer run reads and writes back. The pointers are borrowed; the
// blocks are the wizard's own (paths are written back into them).
struct JobWriter {
    MasterFileSettings* master = nullptr;
    DataFileSettings* data = nullptr;
    wxArrayString fieldNames;
    bool dataHasFieldNames = false;
    ProjectSettings* projectInfo = nullptr;
    ZORPProject* project = nullptr;
    wxArrayInt templateMargins;
    wxString* newJobPath = nullptr;
    // The form command of a form file; by default from the file's FSHOW test.
    std::function<wxString(const wxString&)> setFormCommand;
    // Shows a busy text, "" hides it; may be empty.
    std::function<void(const wxString&)> busyMessage;
    // Files this run created (not those it replaced).
    wxArrayString createdFiles;
};

// One element the writers put into the project.
struct JobElement {
    wxString name;
    wxString path;
    wxString type;
    int scope = 0;
    bool decomposition = false;
    wxString description;
    int submissionOrder = -1;
};

bool WriteFormResourceFile(JobWriter& writer);
bool AddFormProjectElements(JobWriter& writer);

bool WriteDBMMasterFile(JobWriter& writer);
bool WriteDBMSampleDataFile(JobWriter& writer);
bool WriteDBMUserDataFiles(JobWriter& writer);
bool WriteDBMJobWithSampleData(JobWriter& writer);
bool WriteDBMJobWithUserData(JobWriter& writer);
bool AddDBMProjectElements(JobWriter& writer);

bool WriteJDTFile(JobWriter& writer);
bool WriteLNMSampleDataFile(JobWriter& writer);
bool WriteLNMUserDataFiles(JobWriter& writer);
bool CreateLNMProjectWithSampleData(JobWriter& writer);
bool CreateLNMProjectWithUserData(JobWriter& writer);

// The elements of each kind of job, in project order, from the blocks as the
// writers left them.
std::vector<JobElement> FormJobElements(const MasterFileSettings& form);
std::vector<JobElement> DbmJobElements(const MasterFileSettings& dbm, const DataFileSettings& data);
std::vector<JobElement> LnmJobElements(const MasterFileSettings& jdt, const DataFileSettings& data, bool userData);

// Deletes the files the run created; files it replaced stay as written.
void RemoveCreatedFiles(JobWriter& writer);

}  // namespace zorpwiz
