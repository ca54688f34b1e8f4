/*
 * Turns service state into length-prefixed fields and back, and carries page pixels between
 * processes in memfd files. WKIWireWriter and WKIWireReader share one layout without names or type
 * marks, so Pack and Unpack must handle the same fields in the same order. Pixels go either into a
 * new sealed file for one page or, through WKIPageSegment, into one file that is rewritten while
 * no page in it is still awaited. The functions that give out a descriptor leave its closing to
 * the caller.
 */
#include "WKIHostWire.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

const char WKIHostTopic[] = "ZORP Interpreter";
const char WKIHostEventItem[] = "event";
const char WKIHostStateItem[] = "state";

wxString WKIHostStateItemHolding(int page, int width, int height) {
    return wxString::Format("%s %d %d %d", WKIHostStateItem, page, width, height);
}

// The final %c catches trailing text: "state 2 800 600" converts three values and is accepted,
// "state 2 800 600x" converts four and is refused. The outputs may have been written even when the
// answer is false.
bool WKIParseStateHolding(const wxString& item, int* page, int* width, int* height) {
    char rest = 0;
    return std::sscanf(item.utf8_str().data(), "state %d %d %d%c", page, width, height, &rest) == 3;
}

namespace {

// Highest byte first, as the reader puts it together again: 300 goes out as 0, 0, 1, 44.
void PutU32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xff));
}

}  // namespace

WKIWireWriter& WKIWireWriter::Bytes(const std::string& s) {
    PutU32(m_data, uint32_t(s.size()));
    m_data += s;
    return *this;
}

WKIWireWriter& WKIWireWriter::Text(const wxString& s) {
    // The length is taken from the buffer, not found by looking for a terminator.
    const wxScopedCharBuffer utf8 = s.utf8_str();
    return Bytes(std::string(utf8.data(), utf8.length()));
}

WKIWireWriter& WKIWireWriter::Int(long long v) {
    // Decimal digits, so the field's size varies: 42 takes four length bytes and two digits.
    return Bytes(std::to_string(v));
}

WKIWireWriter& WKIWireWriter::Real(double v) {
    // Both ends are the same machine: the bits travel as they are.
    std::string bits(sizeof v, '\0');
    std::memcpy(&bits[0], &v, sizeof v);
    return Bytes(bits);
}

std::string WKIWireReader::Bytes() {
    // m_pos never passes the end of the data, so this subtraction cannot wrap round.
    if (m_data.size() - m_pos < 4) {
        m_bad = true;
        return std::string();
    }
    // Read as unsigned, since a plain char above 127 could be sign-extended and spoil the shifts.
    const unsigned char* u = reinterpret_cast<const unsigned char*>(m_data.data() + m_pos);
    const uint32_t len = (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | uint32_t(u[3]);
    m_pos += 4;
    // Compared with what is left, not added to m_pos first. Going to the end makes each later read
    // fail too, instead of taking field contents for a length.
    if (len > m_data.size() - m_pos) {
        m_bad = true;
        m_pos = m_data.size();
        return std::string();
    }
    std::string s = m_data.substr(m_pos, len);
    m_pos += len;
    return s;
}

wxString WKIWireReader::Text() {
    const std::string s = Bytes();
    return wxString::FromUTF8(s.data(), s.size());
}

long long WKIWireReader::Int() {
    const std::string s = Bytes();
    try {
        // An empty field is 0 here; when it is empty because the data ran out, Bytes has already
        // marked the reader bad. stoll throws on text without a number or out of range.
        return s.empty() ? 0 : std::stoll(s);
    } catch (...) {
        m_bad = true;
        return 0;
    }
}

double WKIWireReader::Real() {
    const std::string s = Bytes();
    double v = 0;
    // A field cut short comes back empty from Bytes and fails this size check as well.
    if (s.size() == sizeof v) std::memcpy(&v, s.data(), sizeof v);
    else m_bad = true;
    return v;
}

std::string WKIHostState::Pack() const {
    WKIWireWriter w;
    w.Int(result).Text(version).Text(mediaSpec).Text(side).Text(jobHeader).Text(bcpSuffix).Text(backChannel);
    w.Text(lastSource).Text(tempFolder);
    w.Int(bitmapW).Int(bitmapH).Int(mediaW).Int(mediaH).Int(pageCount).Int(currentPage).Int(lastDevW).Int(lastDevH);
    w.Real(zoom).Real(maxZoom).Real(minZoom).Real(pageW).Real(pageH).Real(maxMediaW).Real(maxMediaH);
    w.Int(hasMore).Int(portrait).Int(viewLocked).Int(runs).Int(cacheBytes);
    return w.Data();
}

bool WKIHostState::Unpack(const std::string& data) {
    WKIWireReader r(data);
    // Filled aside and assigned only when every field was there, so a failed Unpack leaves the old
    // state whole. The bad mark stays set once made, which is why one check after the last field
    // is enough.
    WKIHostState s;
    s.result = r.Int();
    s.version = r.Text();
    s.mediaSpec = r.Text();
    s.side = r.Text();
    s.jobHeader = r.Text();
    s.bcpSuffix = r.Text();
    s.backChannel = r.Text();
    s.lastSource = r.Text();
    s.tempFolder = r.Text();
    s.bitmapW = r.Int();
    s.bitmapH = r.Int();
    s.mediaW = r.Int();
    s.mediaH = r.Int();
    s.pageCount = r.Int();
    s.currentPage = r.Int();
    s.lastDevW = r.Int();
    s.lastDevH = r.Int();
    s.zoom = r.Real();
    s.maxZoom = r.Real();
    s.minZoom = r.Real();
    s.pageW = r.Real();
    s.pageH = r.Real();
    s.maxMediaW = r.Real();
    s.maxMediaH = r.Real();
    s.hasMore = r.Int() != 0;
    s.portrait = r.Int() != 0;
    s.viewLocked = r.Int() != 0;
    s.runs = r.Int();
    s.cacheBytes = r.Int();
    if (r.Bad()) return false;
    *this = s;
    return true;
}

int WKIImageToSharedMemory(const WKIImage& image) {
    if (!image.IsOk()) return -1;
    const size_t size = size_t(image.GetWidth()) * size_t(image.GetHeight()) * 3;
    // Without MFD_ALLOW_SEALING the seals added below would be refused; MFD_CLOEXEC keeps the
    // descriptor out of programs started by exec.
    int fd = memfd_create("zorp-page", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) return -1;
    const unsigned char* data = image.GetData();
    size_t done = 0;
    while (done < size) {
        // One write may take only part of the pixels, so the loop goes on from where it stopped.
        ssize_t n = write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(fd);
            return -1;
        }
        done += size_t(n);
    }
    // The reader maps what it was given; nobody may change or shrink it.
    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
    return fd;
}

WKIImage WKIImageFromSharedMemory(int fd, int width, int height) {
    if (fd < 0 || width <= 0 || height <= 0) return WKIImage();
    const size_t size = size_t(width) * size_t(height) * 3;
    struct stat st;
    // Checked before any memory is taken for the image; a file larger than needed is accepted.
    if (fstat(fd, &st) != 0 || size_t(st.st_size) < size) return WKIImage();
    // Read rather than mapped: one copy, with no mapping to set up and fault in.
    WKIImage image(width, height);
    if (!image.IsOk()) return WKIImage();
    image.Populate();
    unsigned char* data = image.GetData();
    size_t done = 0;
    while (done < size) {
        // pread names its own offset: a passed or duplicated descriptor shares the file position,
        // which the writer's write calls have left at the end.
        const ssize_t n = pread(fd, data + done, size - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return WKIImage();
        done += size_t(n);
    }
    return image;
}

WKIPageSegment::~WKIPageSegment() {
    // Closes only this object's own descriptor; those handed out by Put stay valid for their
    // holders.
    if (m_fd >= 0) close(m_fd);
}

int WKIPageSegment::Put(const WKIImage& image) {
    if (!image.IsOk()) return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The shared file may still be waiting to be copied out, so this page gets a sealed file to
    // itself.
    if (m_given) return WKIImageToSharedMemory(image);
    const size_t size = size_t(image.GetWidth()) * size_t(image.GetHeight()) * 3;
    // The seals forbid any change of size, so a page with another byte count needs a new file. 800
    // x 600 and 600 x 800 both need 1440000 bytes and share one.
    if (m_fd < 0 || m_size != size) {
        if (m_fd >= 0) close(m_fd);
        m_size = 0;
        m_fd = memfd_create("zorp-page", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        if (m_fd < 0) return -1;
        if (ftruncate(m_fd, off_t(size)) != 0) {
            close(m_fd);
            m_fd = -1;
            return -1;
        }
        // Written again page after page, but never shrunk under a reader.
        fcntl(m_fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
        m_size = size;
    }
    const unsigned char* data = image.GetData();
    size_t done = 0;
    while (done < size) {
        // Starts at offset 0 for each page, overwriting the one before.
        const ssize_t n = pwrite(m_fd, data + done, size - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        done += size_t(n);
    }
    // The caller gets a duplicate to close while m_fd stays open for the next page. The file
    // counts as given only if the duplicate was made; otherwise nobody can be reading it.
    const int copy = fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (copy >= 0) m_given = true;
    return copy;
}

void WKIPageSegment::Release() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only the mark is cleared: the file stays for the next page of the same size.
    m_given = false;
}
