/*
 * Carries proof jobs as raw bytes to a print queue, or to the output file when one is set. A
 * printer job runs through InitPrintPIP_method, WriteData and EndPrintPIP_method in that order,
 * and the ProofPrint() settings hold its state between the calls: printerOpen marks a started job,
 * jobResult is its id or -1, status and abortFlag record an abort. A failed printer write, like a
 * missing file that ends the job, goes through AbortJob, which clears both outputs so that later
 * WriteData calls return -1. Messages are worded from the spooler's last failure.
 */
#include "PrintPIP.h"

#include "ProofPrintState.h"
#include "ProofSpooler.h"
#include "trace/TraceLog.h"
#include "text/ZORPPsprintf.h"
#include "files/ZORPSafeFile.h"

#include <wx/busyinfo.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <cstring>

namespace {

int ShowBox(const wxString& message, const wxString& caption, long style) {
    wxMessageDialog box(nullptr, message, caption, style);
    return box.ShowModal();
}

// The spooler's own words for its last failure, as the end of a sentence.
wxString Reason(const ProofSpooler& spooler) {
    wxString text = spooler.LastErrorText();
    text.Trim().Trim(false);
    if (text.empty()) return _("no reason given");
    // The text is put in brackets inside a longer sentence, so a closing full stop is dropped:
    // "Not accepting jobs." becomes "Not accepting jobs".
    if (text.EndsWith(".")) text.RemoveLast();
    return text;
}

// Without the spooler's words, nothing answered at its address.
wxString Unreachable(const ProofSpooler& spooler) {
    wxString message;
    const wxString address = spooler.ServiceAddress();
    if (spooler.LastErrorText().empty())
        psprintf(message, _("The print service (CUPS) cannot be reached: nothing answers at %s."), address);
    else
        psprintf(message, _("The print service (CUPS) cannot be reached (%s)."), Reason(spooler));
    return message;
}

// What went wrong with a job for the printer, in words: the service not
// reached, the queue gone, or what the service said when it refused.
wxString JobProblem(const ProofSpooler& spooler, const wxString& printer, bool started) {
    wxString message;
    switch (spooler.LastFailure()) {
    case ProofFailure::Unreachable:
        psprintf(message, _("Nothing was printed on the printer '%s'."), printer);
        return Unreachable(spooler) + "\n" + message;
    case ProofFailure::NoQueue:
        psprintf(message,
                 _("The printer '%s' does not exist any more: it was removed after the printers were listed.\n"
                   "Nothing was printed; open Proof Print again to choose another printer."),
                 printer);
        return message;
    default:
        // Refusal can come before the job exists or while its bytes are being sent, and the
        // failure kind is the same for both, so the caller has to say which it was.
        if (started)
            psprintf(message, _("The job for the printer '%s' was not sent completely (%s).\nNothing of it is printed."),
                     printer, Reason(spooler));
        else
            psprintf(message, _("The printer '%s' did not take the job (%s).\nNothing was printed."), printer,
                     Reason(spooler));
        return message;
    }
}

}  // namespace

void PrintPIP::ListAvailablePrinters(wxComboBox* printers, wxString lastSelected) {
    MethodTrace mt(m_log, TRACE_METHOD, "PrintPIP::ListAvailablePrinters()");
    ProofSpooler& spooler = TheProofSpooler();
    std::vector<ProofQueue> queues;
    bool listed = false;
    {
        // Gone before any message: it would stay painted behind the box.
        wxBusyInfo busy(_("Finding Installed Printers, please wait..."), wxGetTopLevelParent(printers));
        listed = spooler.ListQueues(queues);
    }
    if (!listed) {
        wxString message;
        if (spooler.LastFailure() == ProofFailure::Unreachable)
            message = Unreachable(spooler) + "\n" + _("No printer can be listed; start the print service and open Proof Print again.");
        else
            psprintf(message, _("The print service (CUPS) did not list its printers (%s)."), Reason(spooler));
        ShowBox(message, _("ProofPrint: List Available Printers"), wxOK | wxICON_EXCLAMATION);
        return;
    }
    // Stays empty when the default queue does not take raw jobs, because such queues are skipped
    // before isDefault is looked at.
    wxString defaultName;
    for (const ProofQueue& queue : queues) {
        if (!SupportsPassThrough(queue)) continue;
        const wxString shown = FormatPrinterName(queue.name);
        // Two queue names can give the same shown name, as "\\srv\p" and "\\srv,p" both do; it is
        // listed once.
        if (printers->FindString(shown, true) == wxNOT_FOUND) printers->Append(shown);
        if (queue.isDefault) defaultName = shown;
    }
    // Without an entry there is no item 0 to fall back on, so the box is left without a selection.
    if (printers->GetCount() == 0) return;
    // The printer chosen last time may be gone by now; a miss falls through to the default queue
    // and then to item 0.
    int choice = lastSelected.empty() ? wxNOT_FOUND : printers->FindString(lastSelected, true);
    if (choice == wxNOT_FOUND && !defaultName.empty()) choice = printers->FindString(defaultName, true);
    printers->SetSelection(choice == wxNOT_FOUND ? 0 : choice);
}

int PrintPIP::SupportsPassThrough(const ProofQueue& queue) const { return queue.acceptsRaw ? 1 : 0; }

wxString PrintPIP::FormatPrinterName(const wxString& name) {
    wxString n(name);
    n.Replace(",", "\\");
    // For "\\srv,p" the comma has become a backslash, giving "\\srv\p"; without the two leading
    // characters that is "srv\p", which is turned round to "p on srv". A name with no double
    // backslash is returned as it came, commas included.
    if (!n.Contains("\\\\")) return name;
    const wxString rest = n.Mid(2);
    return rest.AfterFirst('\\') + " on " + rest.BeforeFirst('\\');
}

int PrintPIP::InitPrintPIP_method(const wxString& printer, const wxString& jobPath) {
    MethodTrace mt(m_log, TRACE_METHOD, "PrintPIP::InitPrintPIP_method()");
    ProofPrintSettings& s = ProofPrint();
    s.status = 0;
    s.writeFailed = false;
    // An empty name ends here without a message and before the spooler is touched; status and
    // writeFailed have been reset by then.
    if (printer.empty()) return -1;
    // Set before Open, since the messages for a failed Open or StartJob name this printer.
    m_printer = printer;
    s.documentName = CutOnCharacter(TitleText(PathBytes(FileNamePart(jobPath))), 126);
    wxString queue = printer;
    // Undoes FormatPrinterName: from "p on srv", the text after the second space is "srv" and the
    // text before the first is "p", giving "\\srv\p".
    if (queue.Contains(" on ")) queue = "\\\\" + queue.AfterFirst(' ').AfterFirst(' ') + "\\" + queue.BeforeFirst(' ');
    ProofSpooler& spooler = TheProofSpooler();
    if (!spooler.Open(queue)) {
        ReportFileError();
        ShowBox(_("Cannot Open Printer"), _("Moro Designer Print Utility"), wxOK);
        return -1;
    }
    s.jobResult = -1;
    const int job = spooler.StartJob(s.documentName);
    // The queue is open at this point, so it has to be closed again. printerOpen is still false,
    // which makes a later EndPrintPIP_method return -1 without calling the spooler.
    if (job <= 0) {
        ShowSpoolerError(_("Cannot Start Print Job"), false);
        spooler.Close();
        return -1;
    }
    s.jobResult = job;
    s.printerOpen = true;
    return 1;
}

int PrintPIP::EndPrintPIP_method() {
    MethodTrace mt(m_log, TRACE_METHOD, "PrintPIP::EndPrintPIP_method()");
    ProofPrintSettings& s = ProofPrint();
    if (!s.printerOpen) return -1;
    ProofSpooler& spooler = TheProofSpooler();
    s.printerOpen = false;
    // The result is kept so that Close runs after success and failure alike. The message further
    // down is worded after Close, so a spooler must keep its last failure through Close, as
    // MemorySpooler does.
    const bool ended = spooler.Finish();
    spooler.Close();
    if (!ended) {
        // The spooler did not take the whole job: it must not count as printed.
        s.jobResult = -1;
        ShowSpoolerError(_("Moro Designer Print Utility"), true);
        return -1;
    }
    return 1;
}

int PrintPIP::WriteData(const char* bytes, size_t length) {
    ProofPrintSettings& s = ProofPrint();
    if (!s.printerOpen && !s.outputFile) return -1;
    // Data that may contain zero bytes needs its length given, since strlen stops at the first
    // one. The string overload returns early for empty text, so it does not reach this with a
    // length of 0.
    if (length == 0) length = std::strlen(bytes);
    if (s.outputFile) {
        if (s.outputFile->Write(bytes, length)) return 1;
        // Logged for the first failed write; writeFailed then keeps later ones quiet. The file
        // stays open, and Stream reads writeFailed to decide against committing it.
        if (!s.writeFailed && m_log) m_log->Trace(TRACE_TYPE0, "PrintPIP::WriteData: the output file took not every byte");
        s.writeFailed = true;
        return -1;
    }
    if (TheProofSpooler().Write(bytes, length)) return 1;
    // A job the spooler stopped taking is withdrawn, never reported as printed.
    s.writeFailed = true;
    // Shown before AbortJob calls the spooler again, so that the message reports the failed write.
    ShowSpoolerError(_("Moro Designer Print Utility"), true);
    AbortJob();
    return -1;
}

void PrintPIP::ShowSpoolerError(const wxString& caption, bool started) {
    ShowBox(JobProblem(TheProofSpooler(), m_printer, started), caption, wxOK);
}

void PrintPIP::AbortJob() {
    ProofPrintSettings& s = ProofPrint();
    if (s.printerOpen) {
        ProofSpooler& spooler = TheProofSpooler();
        // Cancel has to come before Close: in MemorySpooler, Close forgets the current job, and a
        // Cancel after it would mark nothing.
        spooler.Cancel();
        spooler.Close();
        s.printerOpen = false;
    }
    // Stream's file is dropped unwritten rather than left half written.
    s.outputFile.reset();
    s.jobResult = -1;
}

void PrintPIP::ReportFileError() { ShowSpoolerError(_("File Open Failed"), false); }

void PrintPIP::ReportFileError(const wxString& fileName) {
    ProofPrintSettings& s = ProofPrint();
    wxString message;
    // A nonzero status lets the user choose: Yes withdraws the job and sets status 2, No clears
    // abortFlag and leaves the job open. With status 0, as InitPrintPIP_method sets it, the job is
    // withdrawn without a question and status becomes -2.
    if (s.status != 0) {
        psprintf(message, _("%s not found. Do you want to abort ?"), fileName);
        if (ShowBox(message, _("File Not Found"), wxYES_NO) == wxID_YES) {
            AbortJob();
            s.status = 2;
            s.abortFlag = 1;
        } else {
            s.abortFlag = 0;
        }
        return;
    }
    psprintf(message, _("%s not found. Printing aborted"), fileName);
    ShowBox(message, _("File Not Found"), wxOK);
    AbortJob();
    s.status = -2;
    s.abortFlag = 1;
}

void PrintPIP::ReportShortFile(const wxString& fileName, long long sent, long long expected) {
    ProofPrintSettings& s = ProofPrint();
    // Traced ahead of the check below, so the byte counts are logged even when the job is already
    // withdrawn and no message appears.
    if (m_log)
        m_log->Trace(TRACE_TYPE0, "PrintPIP::ReportShortFile: %lld of %lld bytes read", sent, expected);
    // Nothing was sent for a job already withdrawn.
    if (!s.printerOpen && !s.outputFile) return;
    wxString message;
    psprintf(message, _("%s changed while it was printed: %lld of its %lld bytes could be read. Printing aborted"),
             fileName, sent, expected);
    ShowBox(message, _("File Read Error"), wxOK);
    AbortJob();
    s.status = -2;
    s.abortFlag = 1;
}
