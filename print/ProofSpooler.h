// The seam between proof print and the system's print spooler: list the
// queues, then one raw job at a time (open, start, write, finish or cancel).
// The library uses the CUPS back end unless a test installs another one.
#pragma once

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

struct ProofQueue {
    wxString name;
    bool isDefault = false;
    bool acceptsRaw = true;  // the queue takes raw (pass-through) jobs
};

// What kind of failure the spooler's last error was, for the user's message.
enum class ProofFailure {
    None,
    Unreachable,  // the print service could not be reached
    NoQueue,      // the queue does not exist (any more)
    Refused       // the service answered, but did not take the request
};

class ProofSpooler {
public:
    virtual ~ProofSpooler() = default;

    // False when the spooler could not be asked (LastError says why).
    virtual bool ListQueues(std::vector<ProofQueue>& queues) = 0;
    // Reaches the spooler for a job on the queue; false when it cannot.
    virtual bool Open(const wxString& queue) = 0;
    // Starts a raw document named title on the opened queue: the job id, or 0.
    virtual int StartJob(const std::string& title) = 0;
    virtual bool Write(const char* data, size_t size) = 0;
    // Ends the document; false when the spooler did not take the job.
    virtual bool Finish() = 0;
    // Withdraws the started job (nothing of it is printed).
    virtual void Cancel() = 0;
    // Drops the connection opened by Open.
    virtual void Close() = 0;

    // The spooler's status code and text of the last failure.
    virtual int LastErrorCode() const = 0;
    virtual wxString LastErrorText() const = 0;
    virtual ProofFailure LastFailure() const = 0;
    // Where the spooler is reached ("localhost:631", a socket), for messages.
    virtual wxString ServiceAddress() const { return wxString(); }
};

// The spooler proof print talks to.
ProofSpooler& TheProofSpooler();
// Installs another spooler (tests); null goes back to CUPS.
void SetProofSpooler(std::unique_ptr<ProofSpooler> spooler);

struct CupsLibrary;

// The CUPS back end over cups (null: the process's libcups, loaded on first use).
std::unique_ptr<ProofSpooler> CreateCupsSpooler(const CupsLibrary* cups = nullptr);
