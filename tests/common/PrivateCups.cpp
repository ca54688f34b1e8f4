/*
 * Runs a private cupsd process for the lifetime of one object and steers it through the CUPS
 * client library. Construction writes a complete configuration tree, spawns the scheduler on a
 * loopback port, redirects the client to it and waits until it accepts connections. Printed jobs
 * pass through a shell back end into an output file, which the test polls for. If the program is
 * missing or cannot be spawned, a skip reason is stored instead.
 */
#include "PrivateCups.h"

#include <cups/cups.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace zorptest {

namespace {

const char kCupsd[] = "/usr/sbin/cupsd";

// Binding with port 0 lets the kernel choose a free port, which getsockname reads back. The socket
// is closed so that cupsd can bind the port itself; 0 is returned if either call fails.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

bool Accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

// The back end: "capture:<path>" receives the job's bytes, written beside the
// target and renamed, so the file appears only when complete.
const char kCaptureBackend[] =
    "#!/bin/sh\n"
    "[ $# -eq 0 ] && { echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; }\n"
    "out=\"${DEVICE_URI#capture:}\"\n"
    "if [ $# -ge 6 ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi && mv \"$out.part\" \"$out\"\n";

bool IppPrinterOperation(ipp_op_t operation, const std::string& queue) {
    ipp_t* request = ippNewRequest(operation);
    const std::string uri = "ipp://localhost/printers/" + queue;
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // cupsDoRequest frees the request, so only the response is deleted here.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/");
    ippDelete(response);
    // The successful IPP codes are the lowest ones, ending with IPP_STATUS_OK_CONFLICTING, so
    // answers with ignored or conflicting attributes still count as success.
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

}  // namespace

PrivateCups::PrivateCups() {
    struct stat st;
    if (stat(kCupsd, &st) != 0) {
        m_skip = std::string(kCupsd) + " is not installed (package cups)";
        return;
    }
    Start();
}

void PrivateCups::Start() {
    const std::string r = m_root.Path();
    // The scheduler may run jobs as another user: it must reach the output folder.
    chmod(r.c_str(), 0711);
    for (const char* folder : {"etc", "spool/tmp", "cache", "state", "log", "out", "bin/backend"})
        MakeDirs(m_root.Join(folder));
    chmod(m_root.Join("out").c_str(), 0777);
    // Only the back end folder is private; the other helper folders link to the installed ones, so
    // the scheduler finds its usual programs below its own ServerBin.
    for (const char* folder : {"cgi-bin", "daemon", "driver", "filter", "monitor", "notifier"})
        symlink((std::string("/usr/lib/cups/") + folder).c_str(), m_root.Join(std::string("bin/") + folder).c_str());
    const std::string backend = m_root.Join("bin/backend/capture");
    WriteFile(backend, kCaptureBackend);
    chmod(backend.c_str(), 0700);

    const int port = FreePort();
    m_address = "127.0.0.1:" + std::to_string(port);
    WriteFile(m_root.Join("etc/cupsd.conf"),
              "Listen " + m_address +
                  "\nBrowsing No\nLogLevel warn\nWebInterface No\nDefaultAuthType None\n"
                  "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                  "<Policy default>\n<Limit All>\nOrder deny,allow\nAllow all\n</Limit>\n</Policy>\n");
    WriteFile(m_root.Join("etc/cups-files.conf"),
              "ServerRoot " + r + "/etc\nServerBin " + r + "/bin\nRequestRoot " + r + "/spool\nTempDir " + r +
                  "/spool/tmp\nCacheDir " + r + "/cache\nStateDir " + r + "/state\nAccessLog " + r +
                  "/log/access_log\nErrorLog " + r + "/log/error_log\nPageLog " + r +
                  "/log/page_log\nFileDevice Yes\nPrintcap " + r + "/printcap\n");
    // The part after "capture:" is the path the back end writes to, so the two queues differ only
    // in their output file.
    WriteFile(m_root.Join("etc/printers.conf"),
              "<DefaultPrinter other>\nDeviceURI capture:" + r + "/out/other.prn\nState Idle\nAccepting Yes\n"
              "</DefaultPrinter>\n<Printer proof>\nDeviceURI capture:" + SpooledPath() +
                  "\nState Idle\nAccepting Yes\n</Printer>\n");

    const std::string conf = m_root.Join("etc/cupsd.conf"), files = m_root.Join("etc/cups-files.conf");
    // With -f the scheduler stays in the foreground, so the spawned pid is the scheduler itself
    // and can be signalled and waited for.
    const char* argv[] = {kCupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, kCupsd, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        m_skip = "cupsd could not be started";
        return;
    }
    m_pid = pid;
    // Set after the spawn, so cupsd does not inherit the variable; cupsSetServer also redirects a
    // client library that has already chosen its server.
    m_server = std::make_unique<EnvOverride>("CUPS_SERVER", m_address);
    cupsSetServer(m_address.c_str());
    // Polls up to 200 times with 50 ms pauses, about 10 seconds, because cupsd opens its port some
    // time after the spawn.
    for (int i = 0; i < 200 && !Accepts(port); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

PrivateCups::~PrivateCups() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        // Allows about 5 seconds (100 pauses of 50 ms) for an orderly stop, reaping the child as
        // soon as it exits.
        for (int i = 0; i < 100 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Zero means it is still running; a child reaped by the loop gives -1 here, so Kill is
        // skipped.
        if (waitpid(m_pid, &status, WNOHANG) == 0) Kill();
    }
    cupsSetServer(nullptr);
}

void PrivateCups::Kill() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    // Makes Running() false and keeps the destructor from signalling a pid the system may have
    // reused.
    m_pid = -1;
}

bool PrivateCups::Pause(const std::string& queue) { return IppPrinterOperation(IPP_OP_PAUSE_PRINTER, queue); }

bool PrivateCups::RejectJobs(const std::string& queue) {
    return IppPrinterOperation(IPP_OP_CUPS_REJECT_JOBS, queue);
}

bool PrivateCups::WaitForSpooled(std::string& bytes, int seconds) const {
    // Twenty tries a second, so the default 20 seconds gives 400; with zero seconds the file is
    // not looked at. The back end renames the finished file into place, so a successful read has
    // the whole job.
    for (int i = 0; i < seconds * 20; ++i) {
        if (ReadFile(SpooledPath(), bytes)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string PrivateCups::ErrorLog() const {
    std::string text;
    ReadFile(m_root.Join("log/error_log"), text);
    return text;
}

}  // namespace zorptest
