// The bytes of a configuration file as text and back, without losing a byte.
//
// A file is read in the encoding its byte-order mark names (UTF-8, UTF-16 LE
// or BE), as UTF-16 without a mark when its zero bytes say so, as UTF-8 when it
// is valid UTF-8 and as Latin-1 otherwise. Bytes that do not decode (and NUL
// bytes, which would end a line early) become the characters U+DC00 + byte;
// writing the text back in the same encoding turns them into the same bytes,
// so a file that is damaged keeps every byte a rewrite did not change.
#pragma once

#include <wx/strconv.h>
#include <wx/string.h>

#include <string>

enum class QRNIniEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Utf16LENoMark, Utf16BENoMark, Latin1 };

QRNIniEncoding QRNDetectIniEncoding(const std::string& bytes);
// The text of the bytes (without the byte-order mark).
wxString QRNDecodeIni(const std::string& bytes, QRNIniEncoding encoding);
// The bytes of the text, with the byte-order mark of the encoding. A Latin-1
// file that gets characters Latin-1 cannot hold becomes UTF-8.
std::string QRNEncodeIni(const wxString& text, QRNIniEncoding encoding);

// A file's bytes in one encoding, for wxFileConfig's reading of the file.
class QRNIniFileConv : public wxMBConv {
public:
    explicit QRNIniFileConv(QRNIniEncoding encoding) : m_encoding(encoding) {}
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen = wxNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen = wxNO_LEN) const override;
    wxMBConv* Clone() const override { return new QRNIniFileConv(m_encoding); }

private:
    QRNIniEncoding m_encoding;
};

// UTF-8 that also carries the escape characters, for handing the text to
// wxFileConfig and back: a stream in this form holds no NUL byte.
class QRNEscapedUtf8Conv : public wxMBConv {
public:
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen = wxNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen = wxNO_LEN) const override;
    wxMBConv* Clone() const override { return new QRNEscapedUtf8Conv; }
};
