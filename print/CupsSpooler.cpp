// The CUPS back end of the spooler seam. Each job has a connection of its own,
// so that a broken or cancelled document never leaves the shared default
// connection in the middle of a request.
#include "ProofSpooler.h"

#include "CupsLibrary.h"


namespace {

class CupsSpooler : public ProofSpooler {
public:
    explicit CupsSpooler(const CupsLibrary* cups) : m_cups(cups) {}
    ~CupsSpooler() override { Close(); }

    bool ListQueues(std::vector<ProofQueue>& queues) override {
        queues.clear();
        if (!Loaded()) return false;
        // A scheduler that does not run is told at once: the listing itself
        // would retry for seconds before it gives up.
        http_t* probe = Connect(5000);
        if (!probe) return false;
        m_cups->close(probe);
        cups_dest_t* dests = nullptr;
        const int count = m_cups->getDests2(CUPS_HTTP_DEFAULT, &dests);
        if (count == 0 && m_cups->lastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
            Remember();
            return false;
        }
        for (int i = 0; i < count; ++i) {
            ProofQueue queue;
            queue.name = wxString::FromUTF8(dests[i].name);
            if (dests[i].instance) queue.name += "/" + wxString::FromUTF8(dests[i].instance);
            queue.isDefault = dests[i].is_default != 0;
            queue.acceptsRaw = TakesRawJobs(&dests[i]);
            queues.push_back(queue);
        }
        m_cups->freeDests(count, dests);
        return true;
    }

    bool Open(const wxString& queue) override {
        Close();
        if (!Loaded()) return false;
        // A listed instance ("queue/instance") is the queue with the
        // instance's saved options: the scheduler knows only the queue.
        const std::string name = queue.utf8_str().data();
        const size_t slash = name.find('/');
        m_queue = name.substr(0, slash);
        m_instance = slash == std::string::npos ? std::string() : name.substr(slash + 1);
        m_http = Connect(30000);
        return m_http != nullptr;
    }

    int StartJob(const std::string& title) override {
        if (!m_http) return 0;
        cups_dest_t* instance =
            m_instance.empty() ? nullptr : m_cups->getNamedDest(m_http, m_queue.c_str(), m_instance.c_str());
        m_job = m_cups->createJob(m_http, m_queue.c_str(), title.c_str(), instance ? instance->num_options : 0,
                                  instance ? instance->options : nullptr);
        if (instance) m_cups->freeDests(1, instance);
        if (m_job == 0) {
            RememberJobFailure();
            return 0;
        }
        if (m_cups->startDocument(m_http, m_queue.c_str(), m_job, title.c_str(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            RememberJobFailure();
            Cancel();
            return 0;
        }
        m_documentOpen = true;
        return m_job;
    }

    bool Write(const char* data, size_t size) override {
        if (!m_documentOpen) return false;
        if (m_cups->writeRequestData(m_http, data, size) != HTTP_STATUS_CONTINUE) {
            Remember();
            return false;
        }
        return true;
    }

    bool Finish() override {
        if (!m_documentOpen) return false;
        m_documentOpen = false;
        const ipp_status_t status = m_cups->finishDocument(m_http, m_queue.c_str());
        if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
            Remember();
            return false;
        }
        m_job = 0;
        return true;
    }

    void Cancel() override {
        if (m_job == 0) return;
        // Dropping the connection ends the unfinished document request.
        const int job = m_job;
        m_job = 0;
        m_documentOpen = false;
        if (m_http) {
            m_cups->close(m_http);
            m_http = nullptr;
        }
        m_cups->cancelJob2(CUPS_HTTP_DEFAULT, m_queue.c_str(), job, 0);
    }

    void Close() override {
        if (m_documentOpen) Cancel();
        if (m_http) m_cups->close(m_http);
        m_http = nullptr;
        m_job = 0;
    }

    int LastErrorCode() const override { return m_errorCode; }
    wxString LastErrorText() const override { return m_errorText; }
    ProofFailure LastFailure() const override { return m_failure; }

    wxString ServiceAddress() const override {
        if (!m_cups || !m_cups->IsOk()) return wxString();
        const wxString server = wxString::FromUTF8(m_cups->server());
        return server.StartsWith("/") ? server : wxString::Format("%s:%d", server, m_cups->port());
    }

private:
    // A connection to the scheduler, or null with the reason remembered.
    http_t* Connect(int timeoutMs) {
        http_t* http = m_cups->connect2(m_cups->server(), m_cups->port(), nullptr, AF_UNSPEC, m_cups->encryption(), 1,
                                        timeoutMs, nullptr);
        if (http) return http;
        // CUPS keeps no words for a failed connect (errno is its clean-up's):
        // the message says that nothing answers.
        m_failure = ProofFailure::Unreachable;
        m_errorCode = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
        m_errorText.clear();
        return nullptr;
    }

    // A job the scheduler refused on a queue it no longer has (removed
    // after the dialog listed it) is told as such.
    void RememberJobFailure() {
        Remember();
        if (m_failure == ProofFailure::Refused && !QueueListed()) m_failure = ProofFailure::NoQueue;
    }

    // Whether the scheduler still lists the opened queue.
    bool QueueListed() {
        cups_dest_t* dest = m_cups->getNamedDest(CUPS_HTTP_DEFAULT, m_queue.c_str(),
                                                 m_instance.empty() ? nullptr : m_instance.c_str());
        if (!dest) return m_cups->lastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;  // cannot tell
        m_cups->freeDests(1, dest);
        return true;
    }

    // Loads the library on first use; false, with its error remembered, when it cannot.
    bool Loaded() {
        if (!m_cups) m_cups = &CupsLibrary::Get();
        if (m_cups->IsOk()) return true;
        m_failure = ProofFailure::Unreachable;
        m_errorCode = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
        m_errorText = m_cups->GetError();
        return false;
    }

    void Remember() {
        const ipp_status_t status = m_cups->lastError();
        m_errorCode = int(status);
        m_errorText = wxString::FromUTF8(m_cups->lastErrorString());
        m_failure = status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ? ProofFailure::Unreachable
                    : status == IPP_STATUS_ERROR_NOT_FOUND         ? ProofFailure::NoQueue
                                                                   : ProofFailure::Refused;
    }

    // A queue takes raw jobs when its document-format-supported names the raw type.
    bool TakesRawJobs(cups_dest_t* dest) const {
        cups_dinfo_t* info = m_cups->copyDestInfo(CUPS_HTTP_DEFAULT, dest);
        if (!info) return true;  // cannot tell: let the job show what the queue says
        const bool raw =
            m_cups->checkDestSupported(CUPS_HTTP_DEFAULT, dest, info, "document-format", CUPS_FORMAT_RAW) != 0;
        m_cups->freeDestInfo(info);
        return raw;
    }

    const CupsLibrary* m_cups;  // null until the first use
    http_t* m_http = nullptr;
    std::string m_queue;     // the scheduler's queue name
    std::string m_instance;  // the instance of it chosen, or empty
    int m_job = 0;
    bool m_documentOpen = false;
    int m_errorCode = 0;
    wxString m_errorText;
    ProofFailure m_failure = ProofFailure::None;
};

std::unique_ptr<ProofSpooler>& Installed() {
    static std::unique_ptr<ProofSpooler> spooler;
    return spooler;
}

}  // namespace

std::unique_ptr<ProofSpooler> CreateCupsSpooler(const CupsLibrary* cups) { return std::make_unique<CupsSpooler>(cups); }

ProofSpooler& TheProofSpooler() {
    std::unique_ptr<ProofSpooler>& spooler = Installed();
    if (!spooler) spooler = CreateCupsSpooler();
    return *spooler;
}

void SetProofSpooler(std::unique_ptr<ProofSpooler> spooler) { Installed() = std::move(spooler); }
