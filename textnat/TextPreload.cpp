#include "TextPreload.h"

#include "TextEditorModel.h"
#include "ZORPTextCtrlImpl.h"

#include <exception>
#include <future>
#include <utility>

#include <sys/stat.h>

namespace textnat {

namespace {

// What tells a file's version apart: its size and last change.
struct FileStamp {
    long long size = -1, seconds = -1, nanoseconds = -1;
    bool operator==(const FileStamp& o) const {
        return size == o.size && seconds == o.seconds && nanoseconds == o.nanoseconds;
    }
};

bool StampOf(const std::string& path, FileStamp& stamp) {
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    stamp.size = info.st_size;
    stamp.seconds = info.st_mtim.tv_sec;
    stamp.nanoseconds = info.st_mtim.tv_nsec;
    return true;
}

// Notes that the codec had something to tell the user instead of showing
// it: a worker thread shows nothing, and a load that speaks is done again
// by the control itself, where the user sees what it says.
class SilentHost : public TextEditorHost {
public:
    using TextEditorHost::TextEditorHost;
    int ShowMessage(const wxString&, const wxString&, long) override {
        spoke = true;
        return wxID_OK;
    }
    bool spoke = false;
};

struct Result {
    std::unique_ptr<PreloadedText> text;
    FileStamp stamp;
};

// The control's own load of the file, as a fresh control's codec makes it.
Result ReadAndConvert(std::unique_ptr<wxTextEditorModel> codec, const wxString& path, const std::string& localPath,
                      const FileStamp& before) {
    Result result;
    SilentHost host(codec.get());
    codec->SetHost(&host);
    auto text = std::make_unique<PreloadedText>();
    const bool ok = codec->LoadFileIntoUtf8(path, text->utf8);
    FileStamp after;
    if (!ok || host.spoke || codec->IsReadOnly() || !StampOf(localPath, after) || !(after == before)) return result;
    text->encodingIndex = codec->GetEncodingIndex();
    text->lineEndStyle = codec->GetLineEndStyle();
    result.text = std::move(text);
    result.stamp = after;
    return result;
}

struct Pending {
    wxString path;
    std::string localPath;
    std::future<Result> result;
};

// Begin, Take and Drop run on the main thread only.
std::unique_ptr<Pending>& Slot() {
    static std::unique_ptr<Pending> slot;
    return slot;
}

}  // namespace

void TextPreload::Begin(const wxString& path, wxConfigBase* config) {
    Drop();
    auto pending = std::make_unique<Pending>();
    pending->path = path;
    pending->localPath = std::string(path.fn_str());
    FileStamp stamp;
    if (!StampOf(pending->localPath, stamp)) return;
    // A larger file is shown cut short, not loaded whole.
    ZORPTextApplySizeLimit(config);
    if (stamp.size > ZORPTextGetMaxSizeBytes()) return;
    // Made here: a codec's first making fills tables all codecs share.
    auto codec = std::make_unique<wxTextEditorModel>(nullptr);
    pending->result =
        std::async(std::launch::async, ReadAndConvert, std::move(codec), path, pending->localPath, stamp);
    Slot() = std::move(pending);
}

std::unique_ptr<PreloadedText> TextPreload::Take(const wxString& path) {
    std::unique_ptr<Pending> pending = std::move(Slot());
    if (!pending || pending->path != path) return nullptr;  // (a wrong one waits here for its worker)
    Result result;
    try {
        result = pending->result.get();
    } catch (const std::exception&) {
        return nullptr;  // the control reads the file itself
    }
    FileStamp now;
    if (!result.text || !StampOf(pending->localPath, now) || !(now == result.stamp)) return nullptr;
    return std::move(result.text);
}

void TextPreload::Drop() { Slot().reset(); }

}  // namespace textnat
