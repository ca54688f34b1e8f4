// One conversion of a PDF or word-processor document into a PostScript file,
// through child programs: the office suite turns a ".doc" into PDF, Ghostscript
// (ps2write) turns the PDF into PostScript. The children work in a private
// folder; the destination is replaced only by a complete result.
#pragma once

#include "ConverterLog.h"
#include "ConverterSettings.h"

#include <wx/string.h>

#include <functional>

class wxConfigBase;

class DocumentConverter {
public:
    // config: the converter's "zorprc.ini"; log may be null (no log yet).
    DocumentConverter(wxConfigBase& config, ConverterLog* log, const ConverterSettings& settings);

    void SetMessageFunction(ConverterMessageFunction show) { m_show = std::move(show); }
    // Status-bar progress: started with "Converting <source>", stopped with
    // " Completed" or " Failed".
    void SetProgress(std::function<void(const wxString&)> start, std::function<void(const wxString&)> stop) {
        m_startProgress = std::move(start);
        m_stopProgress = std::move(stop);
    }
    // Called while a child runs and while waiting (the GUI yields there).
    void SetIdle(std::function<void()> idle) { m_idle = std::move(idle); }
    void SetLog(ConverterLog* log) { m_log = log; }
    const ConverterSettings& GetSettings() const { return m_settings; }

    // Ghostscript is there: PDF (and so every) conversion is possible.
    bool CanConvert() const;

    // Converts source into destination; true when the destination now holds
    // the complete PostScript. Failures are logged and, where the user must
    // act, shown.
    bool ConvertResource(const wxString& source, const wxString& destination);

    // False when the file does not exist; true once it can be opened for
    // exclusive reading; false (and a log line) when that takes longer than
    // the time limit.
    bool WaitForFile(const wxString& path);

    // The lower-cased text after the last "." of the file name (the whole
    // name when it has none).
    static wxString SourceExtension(const wxString& source);

private:
    void Log(const wxString& text);
    int Show(const wxString& text, const wxString& caption, long style);
    // Runs one child; false (logged, shown where the user must act) on failure.
    bool RunChild(const wxString& program, const wxString& displayName, const std::vector<std::string>& argv,
                  const std::string& folder, bool missingIsUserError);

    wxConfigBase& m_config;
    ConverterLog* m_log;
    ConverterSettings m_settings;
    ConverterMessageFunction m_show;
    std::function<void(const wxString&)> m_startProgress, m_stopProgress;
    std::function<void()> m_idle;
};

// The output file of one document: the destination itself, or, when it holds
// the pattern "*.ps", the destination's folder + the document's base name + ".ps".
// Both "/" and "\" separate folders in the destination.
wxString ConverterOutputName(const wxString& destination, const wxString& source);
